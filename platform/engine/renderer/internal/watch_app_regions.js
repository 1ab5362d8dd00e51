// Calls `report` with the JSON text of the document's regions whenever they change.
//
// WebKit drops "-webkit-app-region". So the text of each style sheet is parsed a second time, with that property
// renamed to a custom one, and the rules that set it are added to the document. The cascade then does the rest.
(report) => {
  'use strict';

  const PROPERTY = '--webkit-app-region';
  const IN_TEXT = /(?<![\w-])-webkit-app-region/gi;
  const IN_ATTRIBUTE = /(?<![\w-])-webkit-app-region\s*:\s*([\w-]+)/i;
  const NO_RULES = { css: '', selectors: [] };

  const rulesBySheet = new WeakMap();
  const formerInlineValues = new WeakMap();
  const regionSheet = new CSSStyleSheet();
  let regionCss = '';
  let reported;
  let scheduled = false;

  // The rules with all else removed. Their selectors are added to `selectors`.
  function strip(rules, selectors, parent) {
    return Array.from(rules, (rule) => {
      const selector = rule.selectorText?.replaceAll('&', `:is(${parent})`) ?? parent;
      let body = strip(rule.cssRules ?? [], selectors, selector);
      const value = rule.style?.getPropertyValue(PROPERTY);
      if (value && selector) {
        selectors.push(selector);
        body = `${PROPERTY}: ${value}${rule.style.getPropertyPriority(PROPERTY) && ' !important'}; ${body}`;
      }
      if (!body || rule instanceof CSSNestedDeclarations) return body;
      return `${rule.selectorText ?? rule.cssText.split('{')[0]} { ${body} }`;
    }).join('');
  }

  function parse(text) {
    if (!/app-region/i.test(text)) return NO_RULES;
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(text.replace(IN_TEXT, PROPERTY));
    const selectors = [];
    return { css: strip(sheet.cssRules, selectors), selectors };
  }

  async function load(sheet) {
    try {
      const response = await fetch(sheet.href, { cache: 'force-cache' });
      rulesBySheet.set(sheet, parse(await response.text()));
      schedule();
    } catch {
      // A sheet that may not be read has no regions.
    }
  }

  // The sheets that apply, each after those that it imports.
  function* walk(sheet) {
    if (!sheet || sheet.disabled || !matchMedia(sheet.media.mediaText).matches) return;
    try {
      for (const rule of sheet.cssRules) {
        if (rule instanceof CSSImportRule) yield* walk(rule.styleSheet);
        else if (!(rule instanceof CSSLayerStatementRule)) break;
      }
    } catch {
      // Likewise.
    }
    yield sheet;
  }

  function rulesOf(sheet) {
    if (!rulesBySheet.has(sheet)) {
      rulesBySheet.set(sheet, sheet.href ? NO_RULES : parse(sheet.ownerNode?.textContent ?? ''));
      if (sheet.href) load(sheet);
    }
    return rulesBySheet.get(sheet);
  }

  // Brings the added rules up to date, and answers their selectors.
  function applyRules() {
    const rules = [...document.styleSheets].flatMap((sheet) => [...walk(sheet)]).map(rulesOf);
    const css = rules.map((each) => each.css).join('');
    if (css !== regionCss) regionSheet.replaceSync((regionCss = css));
    if (css && !document.adoptedStyleSheets.includes(regionSheet)) {
      document.adoptedStyleSheets = [regionSheet, ...document.adoptedStyleSheets];
    }
    return rules.flatMap((each) => each.selectors);
  }

  function inlineValueOf(element) {
    const attribute = element.getAttribute('style') ?? '';
    if (/app-region/i.test(attribute)) {
      return element.style.getPropertyValue(PROPERTY) || IN_ATTRIBUTE.exec(attribute)?.[1];
    }
    // A change to `element.style` rewrites the attribute without the property, which is not meant to remove it.
    const former = formerInlineValues.get(element);
    return former && attribute && attribute === element.style.cssText && former;
  }

  function regionOf(element) {
    const style = getComputedStyle(element);
    const value = (inlineValueOf(element) || style.getPropertyValue(PROPERTY)).trim().toLowerCase();
    if (!['drag', 'no-drag'].includes(value) || style.visibility !== 'visible') return [];
    if (element.getClientRects().length === 0) return [];
    const box = element.getBoundingClientRect();
    const [x, y, width, height] = [box.x, box.y, box.width, box.height].map((length) => Math.round(length) | 0);
    return { draggable: value === 'drag', x, y, width, height };
  }

  function update() {
    scheduled = false;
    const selector = applyRules().join() || ':not(*)';
    const candidates = [...document.querySelectorAll(`${selector}, [style]`)].filter(
      (element) => inlineValueOf(element) || element.matches(selector),
    );
    const regions = JSON.stringify(candidates.flatMap(regionOf));
    if (regions !== reported) report((reported = regions));
  }

  function schedule() {
    if (!scheduled) requestAnimationFrame(update);
    scheduled = true;
  }

  function onMutation(records) {
    for (const { target, attributeName, oldValue } of records) {
      const value = attributeName === 'style' && IN_ATTRIBUTE.exec(oldValue)?.[1];
      if (value) formerInlineValues.set(target, value);
    }
    schedule();
  }

  CSS.registerProperty({ name: PROPERTY, inherits: false });
  new MutationObserver(onMutation).observe(document, {
    subtree: true,
    childList: true,
    characterData: true,
    attributeOldValue: true,
  });
  for (const type of ['load', 'scroll', 'transitionend', 'animationend']) document.addEventListener(type, schedule, true);
  for (const type of ['load', 'resize']) addEventListener(type, schedule);
  // A page that comes back from the history has been replaced by another in the meantime.
  addEventListener('pageshow', () => {
    reported = undefined;
    schedule();
  });
  report((reported = '[]'));
};
