// One item of a Menu. Its states are read each time its menu shows, so changing `enabled`, `visible` or `checked`
// takes effect the next time.
'use strict';

const TYPES = ['normal', 'separator', 'submenu', 'checkbox', 'radio'];

let nextCommandId = 1;

class MenuItem {
  constructor(options, Menu) {
    if (typeof options !== 'object' || options === null) throw new TypeError('A menu item must be an object.');
    const { type = options.submenu ? 'submenu' : 'normal', submenu, click } = options;
    if (!TYPES.includes(type)) throw new TypeError(`The type of a menu item must be one of ${TYPES.join(', ')}.`);
    if (click !== undefined && typeof click !== 'function') throw new TypeError('The click of a menu item must be a function.');
    if (type === 'submenu' && !(Array.isArray(submenu) || submenu instanceof Menu)) {
      throw new TypeError('The submenu of a menu item must be a template or a Menu.');
    }
    Object.assign(this, {
      type,
      label: options.label ?? '',
      sublabel: options.sublabel ?? '',
      accelerator: options.accelerator,
      icon: options.icon,
      role: options.role,
      enabled: options.enabled ?? true,
      visible: options.visible ?? true,
      checked: options.checked ?? false,
      click,
      submenu: type === 'submenu' ? (Array.isArray(submenu) ? Menu.from(submenu) : submenu) : undefined,
      commandId: nextCommandId++,
    });
    // The radio items next to this one, itself included, of which one is checked.
    this.group = type === 'radio' ? [this] : undefined;
  }

  // The user chose the item, in `window` or in none.
  activate(window) {
    if (this.type === 'checkbox') this.checked = !this.checked;
    if (this.type === 'radio') for (const item of this.group) item.checked = item === this;
    if (this.click) this.click(this, window);
  }
}

module.exports = MenuItem;
