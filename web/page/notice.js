// The game's notices: a modal information message with one OK button, which
// Enter and Escape dismiss. The focus goes back where it was.

const dialog = document.getElementById("notice");
const text = document.getElementById("notice-text");
const ok = document.getElementById("notice-ok");

ok.addEventListener("click", () => dialog.close());

export function showNotice(message) {
  return new Promise((resolve) => {
    const previous = document.activeElement;
    text.textContent = message;
    dialog.addEventListener("close", () => {
      if (previous instanceof HTMLElement)
        previous.focus();
      resolve();
    }, { once: true });
    dialog.showModal();
    ok.focus();
  });
}

export function noticeOpen() {
  return dialog.open;
}
