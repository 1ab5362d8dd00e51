'use strict';

const { Menu } = process.binding('ulvo_browser_menu');
const MenuItem = require('./menu-item');
const openWindows = require('../lib/open-windows');

const { insertSubMenu, clear } = Menu.prototype;

const focusedWindow = () => [...openWindows.windows].find((window) => !window.isDestroyed() && window.isFocused());

function checkMenu(menu) {
  if (menu !== null && !(menu instanceof Menu)) throw new TypeError('The menu must be a Menu or null.');
}

Object.assign(Menu.prototype, {
  // The native menu asks these about its items by their command ids.
  _init() {
    this.items = [];
    // The Menus of submenus answer for their items, so they live as long as this one shows them.
    this._submenus = [];
    const commands = new Map();
    this._commands = commands;
    this.delegate = {
      isCommandIdChecked: (id) => Boolean(commands.get(id)?.checked),
      isCommandIdEnabled: (id) => Boolean(commands.get(id)?.enabled),
      isCommandIdVisible: (id) => Boolean(commands.get(id)?.visible),
      getAcceleratorForCommandId: (id) => commands.get(id)?.accelerator,
      executeCommand: (id) => commands.get(id)?.activate(focusedWindow()),
      menuWillShow: () => {},
    };
  },

  insertSubMenu(...args) {
    insertSubMenu.apply(this, args);
    (this._submenus ??= []).push(args[3]);
  },

  clear() {
    clear.call(this);
    this.items = [];
    this._submenus = [];
    this._commands?.clear();
  },

  // Adds an item at the end.
  _append(item) {
    const index = this.getItemCount();
    const { commandId, label } = item;
    switch (item.type) {
      case 'separator':
        this.insertSeparator(index);
        break;
      case 'checkbox':
        this.insertCheckItem(index, commandId, label);
        break;
      case 'radio': {
        // Radio items next to each other make a group.
        const previous = this.items.at(-1);
        if (previous?.type === 'radio') (item.group = previous.group).push(item);
        this.insertRadioItem(index, commandId, label, item.group[0].commandId);
        break;
      }
      case 'submenu':
        this.insertSubMenu(index, commandId, label, item.submenu);
        break;
      default:
        this.insertItem(index, commandId, label);
    }
    if (item.icon !== undefined) this.setIcon(index, item.icon);
    if (item.sublabel) this.setSublabel(index, item.sublabel);
    if (item.role !== undefined) this.setRole(commandId, item.role);
    this._commands.set(commandId, item);
    this.items.push(item);
  },

  // Opens the menu over `window`, at its page's point (x, y) or else at the pointer, and returns once it has closed
  // and the chosen item has run.
  popup(window, x, y) {
    if (x === undefined && y === undefined) this._popup(window);
    else this._popupAt(window, x, y);
  },
});

Object.assign(Menu, {
  // A menu of the items that `template` describes, as MenuItem's options.
  from(template) {
    if (!Array.isArray(template)) throw new TypeError('The template must be an array.');
    const menu = new Menu();
    for (const options of template) menu._append(new MenuItem(options, Menu));
    return menu;
  },

  // Shows `menu` in every window, and in each that opens later.
  setApplicationMenu(menu) {
    checkMenu(menu);
    openWindows.applicationMenu = menu;
    for (const window of openWindows.windows) if (!window.isDestroyed()) window.setMenu(menu);
  },

  getApplicationMenu() {
    return openWindows.applicationMenu;
  },
});

module.exports = Menu;
