'use strict';

// Tabs of <webview> elements, each with a guest page in a process and a session of its own.
const { ipc } = require('vantorin');

const HOME = 'about:blank';
const tabs = [];
let current = null;
let lastTab = 0;

const $ = (id) => document.getElementById(id);

// What was typed, as an address: with a scheme, or else over http.
function toURL(text) {
  const trimmed = text.trim();
  if (/^[a-z][a-z0-9+.-]*:/i.test(trimmed)) return trimmed;
  return `http://${trimmed}`;
}

// A new tab shows no address.
const shown = (url) => (url === HOME ? '' : url);

function showTitle() {
  const title = current ? current.title.textContent : '';
  ipc.send('title', title);
}

function select(tab) {
  current = tab;
  for (const other of tabs) {
    other.button.classList.toggle('current', other === tab);
    other.view.classList.toggle('current', other === tab);
  }
  if (tab) $('address').value = shown(tab.url);
  showTitle();
}

function openTab(url = HOME) {
  const view = document.createElement('webview');
  view.partition = `tab-${++lastTab}`;
  const button = document.createElement('div');
  button.className = 'tab';
  button.innerHTML = '<span class="title">New Tab</span><button class="close" title="Close tab (Ctrl+W)">&#xd7;</button>';
  const tab = { view, button, title: button.querySelector('.title'), url };
  tabs.push(tab);
  button.addEventListener('click', () => select(tab));
  button.querySelector('.close').addEventListener('click', (event) => {
    event.stopPropagation();
    closeTab(tab);
  });
  view.addEventListener('load-commit', ({ url: committed, isMainFrame }) => {
    if (!isMainFrame) return;
    tab.url = committed;
    if (tab === current && document.activeElement !== $('address')) $('address').value = shown(committed);
  });
  view.addEventListener('page-title-updated', ({ title }) => {
    tab.title.textContent = title || tab.url;
    if (tab === current) showTitle();
  });
  $('tabs').insertBefore(button, $('new-tab'));
  $('pages').append(view);
  view.src = url;
  select(tab);
  return tab;
}

function closeTab(tab) {
  const index = tabs.indexOf(tab);
  if (index < 0) return;
  tabs.splice(index, 1);
  // Its guest and that guest's process end with the element.
  tab.view.remove();
  tab.button.remove();
  if (tab === current) select(tabs[Math.min(index, tabs.length - 1)] ?? null);
  if (tabs.length === 0) openTab();
}

const commands = {
  'new-tab': () => {
    openTab();
    $('address').select();
  },
  'close-tab': () => current && closeTab(current),
  'next-tab': () => tabs.length && select(tabs[(tabs.indexOf(current) + 1) % tabs.length]),
  address: () => $('address').select(),
  reload: () => current?.view.reload(),
  back: () => current?.view.goBack(),
  forward: () => current?.view.goForward(),
};
ipc.on('command', (event, name) => commands[name]?.());

$('new-tab').addEventListener('click', commands['new-tab']);
$('back').addEventListener('click', commands.back);
$('forward').addEventListener('click', commands.forward);
$('reload').addEventListener('click', commands.reload);
$('bar').addEventListener('submit', (event) => {
  event.preventDefault();
  if (!current) return;
  current.url = toURL($('address').value);
  current.view.loadURL(current.url);
  current.view.focus();
});

openTab();
$('address').focus();
