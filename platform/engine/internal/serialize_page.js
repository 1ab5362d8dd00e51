// Serialises the document for a complete save, with each resource that it loads pointing into the folder whose
// escaped name is `folder`, and every other address made absolute. Runs in a world of its own, so that the page's
// scripts cannot change what it uses. Answers JSON: {html, resources: [{url, name}]}, with names that are unique and
// safe as file names.
(folder) => {
  'use strict';
  const kinds = [
    ['img', 'src'], ['script', 'src'], ['source', 'src'], ['video', 'poster'], ['video', 'src'], ['audio', 'src'],
    ['input', 'src'], ['embed', 'src'], ['track', 'src'],
  ];
  const linksAway = [['a', 'href'], ['area', 'href'], ['form', 'action'], ['iframe', 'src'], ['frame', 'src']];
  const base = document.baseURI;
  const resources = new Map();
  const taken = new Set();

  const resolve = (value) => {
    try {
      return new URL(value, base);
    } catch {
      return null;
    }
  };
  const nameFor = (url) => {
    const key = url.href;
    if (resources.has(key)) return resources.get(key);
    let last = '';
    try {
      last = decodeURIComponent(url.pathname.split('/').pop());
    } catch {}
    last = last.replace(/[^A-Za-z0-9._-]/g, '_').replace(/^[._]+/, '').slice(-60) || 'resource';
    const dot = last.lastIndexOf('.');
    const [stem, extension] = dot > 0 ? [last.slice(0, dot), last.slice(dot)] : [last, ''];
    let name = last;
    for (let i = 1; taken.has(name.toLowerCase()); i++) name = `${stem}(${i})${extension}`;
    taken.add(name.toLowerCase());
    resources.set(key, name);
    return name;
  };
  // A resource of a scheme that cannot be fetched again, such as data: or blob:, stays as it is.
  const save = (element, attribute) => {
    const value = element.getAttribute(attribute);
    const url = value === null || value.trim() === '' ? null : resolve(value);
    if (!url) return;
    if (url.protocol === 'data:' || url.protocol === 'blob:' || url.protocol === 'javascript:' ||
        url.protocol === 'about:') return;
    // A page from elsewhere could not load the user's files, and its save does not copy them either.
    if (url.protocol === 'file:' && location.protocol !== 'file:') {
      element.setAttribute(attribute, url.href);
      return;
    }
    url.hash = '';
    element.setAttribute(attribute, `${folder}/${encodeURIComponent(nameFor(url))}`);
  };

  const root = document.documentElement.cloneNode(true);
  for (const element of root.querySelectorAll('base')) element.remove();
  for (const [tag, attribute] of kinds) {
    for (const element of root.querySelectorAll(`${tag}[${attribute}]`)) {
      save(element, attribute);
      element.removeAttribute('srcset');
    }
  }
  for (const element of root.querySelectorAll('link[href]')) {
    const rel = (element.getAttribute('rel') ?? '').toLowerCase().split(/\s+/);
    if (rel.includes('stylesheet') || rel.includes('icon')) save(element, 'href');
    else if (resolve(element.getAttribute('href'))) element.setAttribute('href', resolve(element.getAttribute('href')).href);
  }
  for (const [tag, attribute] of linksAway) {
    for (const element of root.querySelectorAll(`${tag}[${attribute}]`)) {
      const url = resolve(element.getAttribute(attribute));
      if (url && !element.getAttribute(attribute).startsWith('#')) element.setAttribute(attribute, url.href);
    }
  }
  // The text is written as UTF-8, whatever the document came in.
  for (const meta of root.querySelectorAll('meta[charset], meta[http-equiv]')) {
    if (meta.hasAttribute('charset') || meta.getAttribute('http-equiv').toLowerCase() === 'content-type') meta.remove();
  }
  const head = root.querySelector('head');
  if (head) {
    const charset = document.createElement('meta');
    charset.setAttribute('charset', 'utf-8');
    head.prepend(charset);
  }
  const doctype = document.doctype ? `<!DOCTYPE ${document.doctype.name}>\n` : '';
  return JSON.stringify({
    html: doctype + root.outerHTML,
    resources: [...resources].map(([url, name]) => ({ url, name })),
  });
}
