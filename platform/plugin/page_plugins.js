// Shows plug-ins, which WebKit does not load: each `embed` or `object` element with a type is offered to
// `create(type, namesJson, valuesJson, width, height, handlers)`, which answers an instance id, or 0 when no plug-in
// takes it. A canvas then stands in the element's place, and `handlers` are how the instance acts on its frame.
// `destroy(id)` ends an instance whose element has left the document.
(create, destroy) => {
  'use strict';
  const instances = new Map();
  const { stringify } = JSON;
  // Once the document is on its way out, nothing starts.
  let leaving = false;

  function rectOf(canvas) {
    const box = canvas.getBoundingClientRect();
    return { left: box.left + canvas.clientLeft, top: box.top + canvas.clientTop };
  }

  function handlersFor(canvas) {
    const context = canvas.getContext('2d');
    return {
      paint(url) {
        const image = new Image();
        image.onload = () => {
          context.clearRect(0, 0, canvas.width, canvas.height);
          context.drawImage(image, 0, 0);
          canvas.dataset.painted = String(Number(canvas.dataset.painted || 0) + 1);
        };
        image.src = url;
      },
      origin() {
        const { left, top } = rectOf(canvas);
        return `${Math.round(left)},${Math.round(top)}`;
      },
      topmost(x, y, width, height) {
        const { left, top } = rectOf(canvas);
        const points = [[x, y], [x + width - 1, y], [x, y + height - 1], [x + width - 1, y + height - 1],
          [x + width / 2, y + height / 2]];
        return points.every(([px, py]) => document.elementFromPoint(left + px, top + py) === canvas);
      },
      onTop(on) {
        canvas.style.position = on ? 'relative' : '';
        canvas.style.zIndex = on ? '2147483647' : '';
      },
      // A POST goes as a form, so that its body is made of the fields that it carries.
      navigate(url, target, method, body, type) {
        const post = method.toUpperCase() === 'POST';
        const link = document.createElement(post ? 'form' : 'a');
        if (post) {
          link.method = 'post';
          link.action = url;
          link.enctype = type === 'text/plain' ? type : 'application/x-www-form-urlencoded';
          const pairs = type === 'text/plain'
            ? body.split(/\r?\n/).filter(Boolean).map((line) => [line.split('=')[0], line.slice(line.indexOf('=') + 1)])
            : [...new URLSearchParams(body)];
          for (const [name, value] of pairs) {
            const field = document.createElement('input');
            field.type = 'hidden';
            field.name = name;
            field.value = value;
            link.append(field);
          }
        } else {
          link.href = url;
        }
        if (target) link.target = target;
        link.style.display = 'none';
        document.documentElement.append(link);
        if (post) link.submit(); else link.click();
        link.remove();
      },
      fullscreen(on) {
        if (on) {
          canvas.requestFullscreen?.().catch(() => {});
        } else if (document.fullscreenElement === canvas) {
          document.exitFullscreen().catch(() => {});
        }
        return true;
      },
      crashed() {
        canvas.dataset.crashed = 'true';
        context.fillStyle = '#808080';
        context.fillRect(0, 0, canvas.width, canvas.height);
      },
    };
  }

  function start(element) {
    if (leaving || instances.has(element) || !element.isConnected) return;
    const type = (element.getAttribute('type') || '').trim().toLowerCase();
    if (!type) return;
    const names = [];
    const values = [];
    for (const { name, value } of element.attributes) {
      names.push(name);
      values.push(value);
    }
    if (element.localName === 'object') {
      for (const param of element.querySelectorAll(':scope > param')) {
        names.push(param.getAttribute('name') ?? '');
        values.push(param.getAttribute('value') ?? '');
      }
    }
    const width = Math.max(1, parseInt(element.getAttribute('width'), 10) || 300);
    const height = Math.max(1, parseInt(element.getAttribute('height'), 10) || 150);
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.className = 'vantorin-plugin';
    const id = create(type, stringify(names), stringify(values), width, height, handlersFor(canvas));
    if (!id) return;
    canvas.dataset.instance = String(id);
    instances.set(element, { id, canvas });
    element.style.display = 'none';
    element.after(canvas);
  }

  function stop(element) {
    const instance = instances.get(element);
    if (!instance) return;
    instances.delete(element);
    instance.canvas.remove();
    destroy(instance.id);
  }

  function scan() {
    for (const element of document.querySelectorAll('embed, object')) start(element);
    for (const element of [...instances.keys()]) if (!element.isConnected) stop(element);
  }

  new MutationObserver(scan).observe(document, { childList: true, subtree: true });
  addEventListener('pagehide', () => {
    leaving = true;
    for (const element of [...instances.keys()]) stop(element);
  });
  scan();
}
