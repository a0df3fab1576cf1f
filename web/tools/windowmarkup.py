#!/usr/bin/env python3
"""Writes the window's client area into a built page's index.html, in place
of its empty <div id="Stubwell" hidden></div>, and the rules that lay it out
at the end of its page.css, from the layouts that stubwell_webpage wrote for
every language. The browser paints the window from these while the script
and the WebAssembly are still on their way; the script then takes these
elements over (web/page/layout.js). The content policy refuses style
attributes, so every place is a rule of the style sheet.

A text that differs between languages is there in each, one <span lang> a
language, and the rules show the one of the page's language; the script
keeps that one alone once it knows the language. At the end of the page's
markup goes the script that shows the window, inline (WINDOW.js, bundled
from web/page/window.js), so that it shows before the page's own script
has come.

Usage: windowmarkup.py PAGEDIR FRONTS.json WINDOW.js"""
import json
import math
import sys
from html import escape
from pathlib import Path

from inlinescript import inline_script

PLACE = '<div id="Stubwell" hidden></div>'
END = "</main>"

# Liberation Sans's ascent and descent, per pixel of size.
ASCENT, DESCENT = 0.905273, 0.211914

# The track bar's thumb and how far inside the panel it travels (dom.js).
THUMB_WIDTH, TRACK_INSET = 13, 2

GLYPHS = {"B_Buy": "buy.png", "B_Reset": "reset.png", "B_Close": "close.png"}


def window_baseline(pixel_size, height):
    """Where the window puts the baseline of a text centred in a box of the
    given height: it rounds the face's ascent and descent up, and the spare
    height up."""
    ascent, descent = math.ceil(ASCENT * pixel_size), math.ceil(DESCENT * pixel_size)
    return math.ceil((height - ascent - descent) / 2) + ascent


def attributes(pairs):
    return "".join(f' {name}="{escape(str(value))}"' for name, value in pairs.items())


def caption_markup(caption):
    """A caption with & before the underlined letter, as the window shows it."""
    at = caption.find("&")
    if at < 0:
        return escape(caption, quote=False)
    return (escape(caption[:at], quote=False) + "<u>" + escape(caption[at + 1], quote=False) + "</u>" +
            escape(caption[at + 2:], quote=False))


def in_each_language(texts, markup=lambda text: escape(text, quote=False)):
    """texts: the text by language code, English first."""
    if len(set(texts.values())) == 1:
        return markup(texts["en"])
    return "".join(f'<span lang="{code}">{markup(text)}</span>' for code, text in texts.items())


def hidden_text(name, text=""):
    return f'<span id="{name}-description" hidden>{escape(text, quote=False)}</span>'


def place(area):
    rule = f"left: {area['left']}px; top: {area['top']}px;"
    if "width" in area:
        rule += f" width: {area['width']}px; height: {area['height']}px;"
    return rule


def window(fronts):
    codes = list(fronts)
    en = fronts["en"]
    markup, rules = [], []
    rules.append(f"#Stubwell {{ width: {en['clientWidth']}px; height: {en['clientHeight']}px; "
                 f"background-color: {en['windowColour']}; font-size: {en['windowFontPixels']}px; }}")

    displays = {d["name"]: (slot, d["caption"]) for slot, d in enumerate(en["displays"])}
    statistic_captions = {d["caption"] for d in en["displays"] if d["caption"]}
    for index, spec in enumerate(en["labels"]):
        name = spec["name"]
        display = displays.get(name)
        texts = {code: (fronts[code]["initialDisplays"][display[0]] if display else fronts[code]["labels"][index]["caption"])
                 for code in codes}
        pairs = {"id": name, "class": "label"}
        outcome = display is not None and not display[1]
        baseline = math.ceil(ASCENT * spec["pixelSize"]) if outcome else window_baseline(spec["pixelSize"], spec["height"])
        rule = (f"#{name} {{ left: {spec['left']}px; top: {spec['top']}px; height: {spec['height']}px; "
                f"font-size: {spec['pixelSize']}px; color: {spec['colour']}; background-color: {en['windowColour']};")
        if display:
            pairs["role"] = "definition"
            if outcome:
                pairs["class"] = "label outcome"
                pairs["aria-labelledby"] = name
                pairs["aria-describedby"] = name + "-description"
                rule += f" width: {en['outcomeWidth']}px;"
            else:
                pairs["aria-labelledby"] = display[1] + " " + name
        pairs["data-size"] = spec["pixelSize"]
        pairs["data-baseline"] = baseline
        # A translated statistic's caption ends where the English one ends.
        if name in statistic_captions:
            pairs["data-english"] = spec["englishCaption"]
        markup.append(f"<div{attributes(pairs)}>{in_each_language(texts)}</div>")
        if outcome:
            markup.append(hidden_text(name, en["outcomeDescription"]))
        rules.append(rule + " }")

    # The poster and the logo: each language has its own picture, which the
    # script names once it knows the language, so that no other is fetched.
    for spec in en["pictures"]:
        area = spec["area"]
        pairs = {"id": spec["name"], "alt": spec["accessibleName"], "draggable": "false",
                 "width": area["width"], "height": area["height"]}
        if spec["description"]:
            pairs["aria-describedby"] = spec["name"] + "-description"
        markup.append(f"<img{attributes(pairs)}>")
        if spec["description"]:
            markup.append(hidden_text(spec["name"], spec["description"]))
        rules.append(f"#{spec['name']} {{ {place(area)} }}")

    for spec in en["painted"]:
        area = spec["area"]
        # Its place is read by the script, which fits it to whole device pixels.
        pairs = {"id": spec["name"], "role": "img", "aria-label": spec["accessibleName"], "width": area["width"],
                 "height": area["height"], "aria-describedby": spec["name"] + "-description",
                 "data-left": area["left"], "data-top": area["top"]}
        markup.append(f"<canvas{attributes(pairs)}></canvas>")
        markup.append(hidden_text(spec["name"]))
        rules.append(f"#{spec['name']} {{ {place(area)} }}")

    track, *buttons = en["controls"]
    minimum, maximum = en["trackBarMinimum"], en["trackBarMaximum"]
    width = track["area"]["width"]
    travel = width - 2 * TRACK_INSET - THUMB_WIDTH
    ticks = []
    for value in range(minimum, maximum + 1):
        ticks.append('<span class="tick first"></span>' if value == minimum else '<span class="tick"></span>')
        offset = (value - minimum) / (maximum - minimum) * travel
        left = math.floor(TRACK_INSET - 1 + THUMB_WIDTH / 2 + offset)
        rules.append(f".trackbar-panel .tick:nth-child({value - minimum + 1}) {{ left: {left}px; }}")
    markup.append(f'<div class="trackbar-panel" aria-hidden="true"><div class="ticks">{"".join(ticks)}</div></div>')
    rules.append(f".trackbar-panel {{ {place(track['area'])} }}")
    markup.append(f"<input{attributes({'id': track['name'], 'type': 'range', 'class': 'trackbar', 'min': minimum, 'max': maximum, 'step': 1, 'value': minimum, 'aria-label': track['accessibleName'], 'aria-describedby': track['name'] + '-description', 'data-width': width, 'data-page-step': en['trackBarPageStep']})}>")
    rules.append(f"#{track['name']} {{ {place(track['area'])} }}")
    markup.append(hidden_text(track["name"], track["description"]))

    size = en["windowFontPixels"]
    for index, spec in enumerate(buttons):
        name, area, side = spec["name"], spec["area"], spec["glyphSide"]
        captions = {code: fronts[code]["controls"][index + 1]["caption"] for code in codes}
        glyph = f'<img class="glyph" src="{GLYPHS[name]}" alt="" draggable="false" width="{side}" height="{side}">'
        # Within the button's one-pixel border.
        caption = (f'<span class="caption" data-size="{size}" data-baseline="{window_baseline(size, area["height"]) - 1}">'
                   f'{in_each_language(captions, caption_markup)}</span>')
        markup.append(f"<button{attributes({'id': name, 'type': 'button', 'class': 'button', 'aria-describedby': name + '-description'})}>{glyph}{caption}</button>")
        markup.append(hidden_text(name, spec["description"]))
        rules.append(f"#{name} {{ {place(area)} }}")

    # Only the page's language shows; until the script has set it, none does.
    rules.append("#Stubwell [lang] { display: none; }")
    for code in codes:
        rules.append(f'html[lang="{code}"] #Stubwell [lang="{code}"] {{ display: inline; }}')
    return f'<div id="Stubwell" hidden aria-busy="true">{"".join(markup)}</div>', "\n".join(rules) + "\n"


def main(folder, fronts_path, script_path):
    folder = Path(folder)
    fronts = json.loads(Path(fronts_path).read_text(encoding="utf-8"))
    markup, rules = window(fronts)
    script = inline_script(script_path, "windowmarkup.py").strip()
    page = folder / "index.html"
    html = page.read_text(encoding="utf-8")
    if html.count(PLACE) != 1 or html.count(END) != 1:
        sys.exit(f"windowmarkup.py: not one {PLACE} and one {END} in {page}")
    html = html.replace(PLACE, markup).replace(END, f"<script>{script}</script>\n{END}")
    page.write_text(html, encoding="utf-8")
    style = folder / "page.css"
    style.write_text(style.read_text(encoding="utf-8") + "\n/* The window's places (web/tools/windowmarkup.py). */\n" + rules,
                     encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
