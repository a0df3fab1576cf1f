// On a phone held upright the window's items stack in panels, one above the
// other in this order, each item where it lies relative to its panel. Only
// the positions change: the DOM order, and with it the tab order and what a
// screen reader reads, stays the window's.

// Each panel lists its items by name.
export const Panels = [
  // The board and the payout poster.
  ["board", "Image1"],
  // The track bar with its caption, the buttons, the outcome line and the
  // statistics with their captions.
  [
    "Label1", "TrackBar1", "B_Buy", "B_Reset", "Label2",
    "Label4", "L_Box",
    "Label5", "L_Sold", "L_Sold_Percent",
    "Label6", "L_Remaining", "L_Remaining_Percent",
    "Label3", "L_Income",
    "Label7", "L_Prizes", "L_Prizes_Percent",
    "Label8", "L_Profit", "L_Profit_Percent",
    "Label9", "L_Win_Box",
    "Label10", "L_Winners", "L_Winners_Percent",
    "Label11", "L_Win_Remaining", "L_WinRem_Percent",
    "Label12", "L_Odds", "L_Odds_Percent",
  ],
  // The two graphs with their captions.
  ["Label13", "WinnersGraph", "Label14", "ProfitGraph"],
  // The logo and Bye!.
  ["Image2", "B_Close"],
];

// Between two panels, in the window's pixels.
export const PanelGap = 12;

// The track bar's ticks lie on a panel of their own under the range input.
function elementsOf(root, name) {
  const e = root.querySelector("#" + name);
  if (!e)
    throw new Error(`no ${name} to place in a panel`);
  return name === "TrackBar1" ? [e, root.querySelector(".trackbar-panel")] : [e];
}

export class PanelStack {
  constructor(root) {
    this.panels = Panels.map((names) => names.flatMap((name) => elementsOf(root, name)));
    // Where the window puts each element, as the style sheet places it.
    this.home = new Map(this.panels.flat().map((e) => {
      const style = getComputedStyle(e);
      return [e, { left: parseFloat(style.left), top: parseFloat(style.top) }];
    }));
    this.shifts = new Map();
  }

  // The panels' extents in the window's pixels. Labels are as wide as their
  // texts, so they are measured each time.
  boxes() {
    return this.panels.map((elements) => {
      let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
      for (const e of elements) {
        const at = this.home.get(e);
        left = Math.min(left, at.left);
        top = Math.min(top, at.top);
        right = Math.max(right, at.left + e.offsetWidth);
        bottom = Math.max(bottom, at.top + e.offsetHeight);
      }
      return { left, top, width: right - left, height: bottom - top };
    });
  }

  widest() {
    return Math.max(...this.boxes().map((b) => b.width));
  }

  // Stacks the panels in a column `width` pixels wide, each centred across
  // it on a whole pixel; returns the column's height.
  stack(width) {
    let y = 0;
    this.boxes().forEach((box, panel) => {
      const x = Math.floor((width - box.width) / 2);
      for (const e of this.panels[panel])
        this.move(e, { x: x - box.left, y: y - box.top });
      y += box.height + PanelGap;
    });
    return y;
  }

  // Every element back where the window puts it.
  unstack() {
    for (const e of this.shifts.keys())
      this.move(e, { x: 0, y: 0 });
    this.shifts.clear();
  }

  move(e, shift) {
    const at = this.home.get(e);
    e.style.left = at.left + shift.x + "px";
    e.style.top = at.top + shift.y + "px";
    this.shifts.set(e, shift);
  }

  // How far an element lies from where the window puts it.
  shiftOf(e) {
    return this.shifts.get(e) ?? { x: 0, y: 0 };
  }
}
