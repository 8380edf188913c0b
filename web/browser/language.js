// SPDX-License-Identifier: MIT
// The page's language: lang=de or lang=en in the address, else the first
// of the browser's languages that the page speaks, else English; it sets
// consolePage.language, by which consolePage.text looks texts up
// (texts.js). The texts of index.html are set here in that language, each
// as text, its parts between backquotes as code elements, never as markup;
// the switch between the languages; and realform's messages in it.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const LANGUAGES = ['en', 'de'];
  // Their own names, the same in either language.
  const NAMES = { de: 'Deutsch', en: 'English' };

  const known = (tag) => {
    const primary = String(tag ?? '')
      .toLowerCase()
      .split(/[-_]/)[0];
    return LANGUAGES.includes(primary) ? primary : null;
  };

  // The language that the address's lang= asks for, or null.
  const askedLanguage = (lang) => known(lang);

  const chooseLanguage = (lang, browserLanguages) =>
    askedLanguage(lang) ?? browserLanguages.map(known).find((tag) => tag !== null) ?? 'en';

  // The address's parameters, as module_loader.js read them.
  const langOfAddress = () => (page.params ?? new URLSearchParams(location.search)).get('lang');

  // The address with lang= set to the language, everything else kept.
  function withLanguage(address, language) {
    const url = new URL(address);
    url.searchParams.set('lang', language);
    return url.href;
  }

  // The address with the language that this page's address asked for, if
  // it asked for one: a shared link keeps it.
  const keepLanguage = (address) => {
    const asked = askedLanguage(langOfAddress());
    return asked ? withLanguage(address, asked) : address;
  };

  // "&lang=xx" where this page's address asked for a language, else "".
  const languageParameter = () => {
    const asked = askedLanguage(langOfAddress());
    return asked ? `&lang=${asked}` : '';
  };

  // The element's content made the text: plain text, with code elements
  // for the parts between backquotes.
  function setText(element, text) {
    element.replaceChildren(
      ...text.split('`').map((part, k) => {
        if (k % 2 === 0) return part;
        const code = document.createElement('code');
        code.textContent = part;
        return code;
      }),
    );
  }

  // Every element marked data-text="KEY" gets that text, and every one
  // marked data-label="KEY" that text as its accessible name; a link
  // marked data-keeps-language keeps the language that the address asked
  // for, and a link (or link element) marked data-href="KEY" leads to that
  // text's address; the
  // page's language on <html>.
  function showTexts(root) {
    document.documentElement.lang = page.language;
    for (const link of root.querySelectorAll('[data-href]')) link.setAttribute('href', page.text(link.dataset.href));
    for (const link of root.querySelectorAll('a[data-keeps-language]')) link.href = keepLanguage(link.href);
    for (const element of root.querySelectorAll('[data-text]')) setText(element, page.text(element.dataset.text));
    for (const element of root.querySelectorAll('[data-label]')) {
      element.setAttribute('aria-label', page.text(element.dataset.label));
    }
  }

  // The switch into the container: a link for each language to this page
  // in it; addressNow() gives the address to switch from (a run's own
  // link, so that the run goes on with what was typed by then).
  function showSwitch(container, addressNow) {
    const links = LANGUAGES.map((language) => {
      const link = document.createElement('a');
      link.lang = language;
      link.hreflang = language;
      link.textContent = NAMES[language];
      link.href = withLanguage(location.href, language);
      if (language === page.language) link.setAttribute('aria-current', 'true');
      const refresh = () => {
        link.href = withLanguage(addressNow(), language);
      };
      for (const event of ['pointerdown', 'focus', 'click']) link.addEventListener(event, refresh);
      return link;
    });
    container.replaceChildren(...links.flatMap((link, k) => (k === 0 ? [link] : [' · ', link])));
  }

  // realform's messages in the page's language (build_site.mjs makes
  // explain/realform_LANGUAGE.js from the command's catalogue), handed to
  // an instance of the explaining module message by message, so that its
  // explanation is in the page's language. In English, and with a module
  // that takes no messages, nothing is loaded; a site without the
  // catalogue explains in English.
  let catalogueLoad = null;
  function teachRealform(instance) {
    if (page.language === 'en' || typeof instance._realform_translate_as !== 'function') return Promise.resolve();
    catalogueLoad ??= new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = `explain/realform_${page.language}.js`;
      script.onload = () => resolve(page.realformTexts?.[page.language] ?? {});
      script.onerror = () => reject(new Error(`${script.src} could not be loaded`));
      document.head.append(script);
    }).catch((error) => {
      // Without the catalogue the explanation is made in English, not refused.
      console.warn(`realform's messages: ${error.message}`);
      return {};
    });
    return catalogueLoad.then((messages) => {
      for (const [message, translation] of Object.entries(messages)) {
        instance.ccall('realform_translate_as', null, ['string', 'string'], [message, translation]);
      }
    });
  }

  // The texts of the page's language, where the site keeps them in a file
  // of their own (texts_LANGUAGE.js, marked data-language in index.html);
  // the page's own files have them all loaded already. Without them the
  // page is shown in English, not refused.
  // Begun as soon as the language is chosen, so that it shares the link
  // with the program's load.
  let textsLoad = null;
  function loadTexts() {
    textsLoad ??= page.texts[page.language]
      ? Promise.resolve()
      : page.loadScript(`texts_${page.language}.js`).catch((error) => {
          console.warn(`the page's texts in ${page.language}: ${error.message}`);
        });
    return textsLoad;
  }

  if (typeof location !== 'undefined') {
    page.language = chooseLanguage(langOfAddress(), [...(globalThis.navigator?.languages ?? [])]);
    loadTexts();
  }
  page.languages = {
    LANGUAGES,
    askedLanguage,
    chooseLanguage,
    withLanguage,
    keepLanguage,
    languageParameter,
    setText,
    showTexts,
    showSwitch,
    teachRealform,
    loadTexts,
  };
}
