/*
 * Writes one JSON object in a single pass over one Json writer, from the shared layout constants
 * and from texts fetched at the time of the call. Helpers add small records to a list that the
 * caller has opened. The writer places the commas but does not check the nesting, so each Open
 * needs its matching Close, and Take comes last because it moves the text out.
 */
#include "web/module/frontjson.h"

#include "core/displays.h"
#include "front/layout.h"
#include "front/playertexts.h"
#include "front/texts.h"
#include "web/module/json.h"

#include <string_view>
#include <tuple>

namespace {

void Control(Json& j, const ControlSpec& c)
{
    j.Open('{')
        .Field("name", c.name)
        .Field("area", c.area)
        .Field("caption", c.caption)
        .Field("accessibleName", c.accessibleName)
        .Field("description", c.description)
        .Field("glyphSide", c.glyphSide)
        .Close('}');
}

// The description is a parameter because a caller may put it together on the spot; the writer
// copies it, so a temporary string will do.
void Picture(Json& j, const PictureSpec& p, std::string_view description)
{
    j.Open('{')
        .Field("name", p.name)
        .Field("area", p.area)
        .Field("accessibleName", p.accessibleName)
        .Field("description", description)
        .Close('}');
}

} // namespace

std::string FrontJson()
{
    Json j;
    j.Open('{');
    // The colour goes through Item because Colour alone leaves the writer thinking nothing follows
    // the key, and the next field would then get no comma.
    j.Field("caption", WindowCaption)
        .Field("clientWidth", ClientWidth)
        .Field("clientHeight", ClientHeight)
        .Key("windowColour").Item([](Json& j) { j.Colour(WindowColour); })
        .Field("windowFontPixels", WindowFontPixels);

    j.Key("labels").Open('[');
    for (const LabelSpec& l : Labels) {
        LabelFields(j.Open('{'), l)
            .Field("caption", l.caption)
            // A statistic's caption ends where the English one ends.
            .Field("englishCaption", l.caption.English())
            .Close('}');
    }
    j.Close(']');
    j.Field("outcomeWidth", OutcomeWidth).Field("outcomeDescription", OutcomeDescription);

    // The displays in slot order, each with the label read before it.
    j.Key("displays").Open('[');
    // The same index picks the slot and its caption, so DisplayCaptions must keep the order of the
    // slots.
    for (int i = 0; i < DisplaySlotCount; ++i)
        j.Open('{').Field("name", DisplaySlotName(DisplaySlot(i))).Field("caption", DisplayCaptions[i]).Close('}');
    j.Close(']');

    // What a new box's displays show, in slot order.
    j.Key("initialDisplays").Open('[');
    // Only the text is written, not d.slot, so position alone ties a text to its entry in
    // "displays".
    for (const DisplayText& d : InitialDisplays())
        j.Item([&](Json& j) { j.String(d.text); });
    j.Close(']');

    j.Key("pictures").Open('[');
    // The poster also opens the player's side.
    Picture(j, PayoutImage, PayoutDescription() + ' ' + std::string(Tr(PosterPlayerHint)));
    Picture(j, LogoImage, "");
    j.Close(']');

    j.Key("controls").Open('[');
    for (const ControlSpec& c : {TrackBarControl, BuyControl, ResetControl, CloseControl})
        Control(j, c);
    j.Close(']');
    j.Field("trackBarMinimum", TrackBarMinimum)
        .Field("trackBarMaximum", TrackBarMaximum)
        .Field("trackBarPageStep", TrackBarPageStep);

    j.Key("painted").Open('[');
    // All three tuples must deduce to the same type, or the braced list cannot be looped over.
    for (const auto& [name, area, accessibleName] :
         {std::tuple("board", BoardArea, BoardName), std::tuple("WinnersGraph", WinnersGraphArea, WinnersGraphName),
          std::tuple("ProfitGraph", ProfitGraphArea, ProfitGraphName)})
        j.Open('{').Field("name", name).Field("area", area).Field("accessibleName", accessibleName).Close('}');
    j.Close(']');

    j.Field("farewell", FarewellText).Field("newBoxAnnouncement", NewBoxAnnouncement());
    j.Field("language", CurrentLanguage())
        .Field("information", Tr("Information"))
        .Field("games", Tr("Games"))
        // The page's own texts: the notices' button, and what it says once
        // the farewell has been dismissed.
        .Field("ok", Tr("OK"))
        .Field("ended", Tr("Stubwell Prize has ended. Reload the page to start a new box."))
        .Field("newBox", Tr("Start a new box"));
    j.Close('}');
    return j.Take();
}
