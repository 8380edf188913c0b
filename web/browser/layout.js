// SPDX-License-Identifier: MIT
// What the terminal and the explanation panel both measure to fit their
// columns.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // The width that an element's content can take: its parent's width less
  // the element's own padding and border.
  page.contentWidth = (element) => {
    const style = getComputedStyle(element);
    return element.parentElement.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)
      - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
  };
}
