// The least a page can do to start as the program's page does: in the same
// viewport, one label in the page's font and an empty canvas of the board's
// size at the screen's pixel density. The query gives the viewport's meta
// content and the board's place and size in CSS pixels:
//   floor.html?viewport=width%3D787&left=8&top=8&width=320&height=320
"use strict";

(function () {
  const query = new URLSearchParams(location.search);
  const number = (name) => Number(query.get(name));
  document.getElementById("viewport").content = query.get("viewport");

  addEventListener("DOMContentLoaded", () => {
    const label = document.createElement("div");
    label.id = "label";
    label.textContent = "Move the trackbar to buy more tickets!";
    document.body.appendChild(label);

    const canvas = document.createElement("canvas");
    const ratio = devicePixelRatio;
    canvas.width = Math.round(number("width") * ratio);
    canvas.height = Math.round(number("height") * ratio);
    Object.assign(canvas.style, {
      left: number("left") + "px", top: number("top") + "px",
      width: number("width") + "px", height: number("height") + "px",
    });
    canvas.getContext("2d").clearRect(0, 0, canvas.width, canvas.height);
    document.body.appendChild(canvas);
    document.documentElement.dataset.state = "ready";
  });
})();
