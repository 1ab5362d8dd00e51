// Answers, as JSON, what the document's @page rules ask of its first page: the
// size and margins in points, each null where no rule says.
(() => {
  const POINTS = { pt: 1, px: 0.75, in: 72, pc: 12, cm: 72 / 2.54, mm: 72 / 25.4, q: 72 / 101.6 };
  const PAPER = {
    a5: [419.53, 595.28], a4: [595.28, 841.89], a3: [841.89, 1190.55], b5: [498.9, 708.66],
    b4: [708.66, 1000.63], letter: [612, 792], legal: [612, 1008], ledger: [792, 1224],
  };
  const points = (text) => {
    const match = /^(-?[\d.]+)([a-z]*)$/i.exec(text.trim());
    const factor = match && POINTS[match[2].toLowerCase() || (Number(match[1]) === 0 ? 'pt' : '')];
    return factor && Number.isFinite(Number(match[1])) ? Number(match[1]) * factor : null;
  };
  const size = (text) => {
    const words = text.trim().toLowerCase().split(/\s+/);
    const turned = words.includes('landscape');
    const rest = words.filter((word) => word !== 'landscape' && word !== 'portrait');
    let paper = null;
    if (rest.length === 1 && PAPER[rest[0]]) paper = [...PAPER[rest[0]]];
    else if (rest.length === 1 || rest.length === 2) {
      const [width, height = width] = rest.map(points);
      if (width > 0 && height > 0) paper = [width, height];
    } else if (rest.length === 0 && (turned || words.includes('portrait'))) paper = 'orientation';
    return { paper, turned };
  };

  const result = { width: null, height: null, landscape: null, margins: {} };
  const visit = (rules) => {
    for (const rule of rules) {
      if (rule instanceof CSSPageRule) {
        // Rules for the first page, and for every page.
        if (rule.selectorText && !/^\s*:first\s*$/.test(rule.selectorText)) continue;
        const { style } = rule;
        const asked = style.getPropertyValue('size');
        if (asked) {
          const { paper, turned } = size(asked);
          if (Array.isArray(paper)) [result.width, result.height] = turned ? [paper[1], paper[0]] : paper;
          if (paper === 'orientation') result.landscape = turned;
        }
        for (const side of ['top', 'right', 'bottom', 'left']) {
          const margin = points(style.getPropertyValue(`margin-${side}`) || 'none');
          if (margin !== null && margin >= 0) result.margins[side] = margin;
        }
      } else if (rule.cssRules) {
        try { visit(rule.cssRules); } catch {}
      }
    }
  };
  for (const sheet of document.styleSheets) {
    // Those of other origins cannot be read.
    try { visit(sheet.cssRules); } catch {}
  }
  return JSON.stringify(result);
})()
