// SPDX-License-Identifier: MIT
// The page's language: lang=de or lang=en in the address, else the first
// of the browser's languages that the page speaks, else English. The texts
// come from the catalogues (texts_en.js, texts_de.js); a text is always set
// as text, its parts between backquotes as code elements, never as markup.
'use strict';

(function (page) {
  const LANGUAGES = ['en', 'de'];
  const FALLBACK = 'en';
  // Their own names, the same in either language.
  const LANGUAGE_NAMES = { de: 'Deutsch', en: 'English' };

  const known = (tag) => {
    const primary = String(tag ?? '').toLowerCase().split(/[-_]/)[0];
    return LANGUAGES.includes(primary) ? primary : null;
  };

  // The language that the address asks for, or null.
  function askedLanguage(search) {
    return known(new URLSearchParams(search).get('lang'));
  }

  function chooseLanguage(search, browserLanguages) {
    return askedLanguage(search) ?? browserLanguages.map(known).find((tag) => tag !== null) ?? FALLBACK;
  }

  // The address with lang= set to the language, everything else kept.
  function withLanguage(address, language) {
    const url = new URL(address);
    url.searchParams.set('lang', language);
    return url.href;
  }

  // The text of the id in the language, its {names} filled in.
  function textIn(catalogues, language, id, values = {}) {
    const text = catalogues[language]?.[id] ?? catalogues[FALLBACK][id];
    if (text === undefined) throw new Error(`no text ${id}`);
    return text.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
  }

  // The form of a text that counts: id.one for 1, id.other else, in both
  // languages.
  const countedId = (id, count) => `${id}.${count === 1 ? 'one' : 'other'}`;

  // The element's content made the text: plain text, with code elements
  // for the parts between backquotes.
  function setText(element, text) {
    const parts = text.split('`');
    element.replaceChildren(...parts.map((part, k) => {
      if (k % 2 === 0) return part;
      const code = document.createElement('code');
      code.textContent = part;
      return code;
    }));
  }

  // The language of this page, chosen once as it loads.
  const language = typeof location === 'undefined' ? FALLBACK
    : chooseLanguage(location.search, typeof navigator === 'undefined' ? [] : [...(navigator.languages ?? [])]);

  const text = (id, values) => textIn(page.texts, language, id, values);

  // Every element marked data-text="ID" gets that text, and every one
  // marked data-label="ID" that text as its accessible name.
  function showTexts(root) {
    for (const element of root.querySelectorAll('[data-text]')) setText(element, text(element.dataset.text));
    for (const element of root.querySelectorAll('[data-label]')) {
      element.setAttribute('aria-label', text(element.dataset.label));
    }
  }

  // The switch: a link for each language, to this page in it; linkOf gives
  // the address to switch from (a run's own link, so that it goes on).
  function showLanguageSwitch(container, linkOf) {
    const links = LANGUAGES.map((other) => {
      const link = document.createElement('a');
      link.lang = other;
      link.hreflang = other;
      link.textContent = LANGUAGE_NAMES[other];
      link.href = withLanguage(location.href, other);
      if (other === language) link.setAttribute('aria-current', 'true');
      // The run's link is taken when the switch is used, with what was typed by then.
      const refresh = () => { link.href = withLanguage(linkOf(), other); };
      for (const event of ['pointerdown', 'focus', 'click']) link.addEventListener(event, refresh);
      return link;
    });
    container.replaceChildren(...links.flatMap((link, k) => (k === 0 ? [link] : [' · ', link])));
  }

  page.language = {
    LANGUAGES,
    language,
    askedLanguage,
    chooseLanguage,
    withLanguage,
    textIn,
    countedId,
    text,
    counted: (id, count, values = {}) => text(countedId(id, count), { count, ...values }),
    setText,
    showTexts,
    showLanguageSwitch,
  };
})(globalThis.demoPage ??= {});
