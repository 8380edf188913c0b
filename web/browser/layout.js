// SPDX-License-Identifier: MIT
// The page's layout: what the terminal and the explanation panel both
// measure to fit their columns, and where the explanations go.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // The width that an element's content can take: its parent's width less
  // the element's own padding and border.
  page.contentWidth = (element) => {
    const style = getComputedStyle(element);
    return (
      element.parentElement.clientWidth
      - parseFloat(style.paddingLeft)
      - parseFloat(style.paddingRight)
      - parseFloat(style.borderLeftWidth)
      - parseFloat(style.borderRightWidth)
    );
  };

  // The explanations, of a held value (the trace panel's) and of a number
  // typed into the panel's entry (the explanation panel's), are shown
  // together in one panel: on a wide screen beside the terminal, before
  // wideBefore; on a narrow one right after narrowAfter, the terminal's
  // controls, so that a tap shows them without moving the terminal out of
  // view.
  page.placeHeldPanel = ({ panel, explanation, wideBefore, narrowAfter }) => {
    const wideLayout = matchMedia('(min-width: 72rem)');
    const place = () => {
      if (!panel.contains(explanation)) panel.append(explanation);
      if (wideLayout.matches) wideBefore.before(panel);
      else narrowAfter.after(panel);
    };
    place();
    wideLayout.addEventListener('change', place);
  };
}
