// The functions that proxy scripts expect to find. `lookUpAddress` is native.
'use strict';

((lookUp) => {
  delete globalThis.lookUpAddress;

  const DAYS = ['SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT'];
  const MONTHS = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];

  const dnsResolve = (host) => lookUp(String(host)) || null;
  const toNumber = (address) => address.split('.').reduce((number, byte) => (number << 8) | byte, 0);
  // A range whose end comes before its start wraps around.
  const within = (value, from, to) => (from <= to ? from <= value && value <= to : from <= value || value <= to);

  // Calls `test` with a date whose UTC fields are the time in the asked zone, and the two ends of the asked range.
  const rangeTest = (test) => (...args) => {
    const now = new Date();
    if (args.at(-1) === 'GMT') args.pop();
    else now.setTime(now.getTime() - now.getTimezoneOffset() * 60_000);
    const half = Math.ceil(args.length / 2);
    return args.length > 0 && test(now, args.slice(0, half), args.slice(-half));
  };

  // One day, month or year of a date range: its weight, its value and today's.
  function dateField(field, now) {
    if (MONTHS.includes(field)) return [32, MONTHS.indexOf(field), now.getUTCMonth()];
    return field > 31 ? [32 * 12, field, now.getUTCFullYear()] : [1, field, now.getUTCDate()];
  }

  Object.assign(globalThis, {
    alert() {},
    dnsResolve,
    myIpAddress: () => lookUp(null) || '127.0.0.1',
    isResolvable: (host) => dnsResolve(host) !== null,
    isPlainHostName: (host) => !/[.:]/.test(host),
    dnsDomainIs: (host, domain) => host.endsWith(domain),
    dnsDomainLevels: (host) => host.split('.').length - 1,
    localHostOrDomainIs: (host, full) => host === full || full.startsWith(`${host}.`),

    isInNet(host, network, mask) {
      const address = dnsResolve(host);
      return address !== null && ((toNumber(address) ^ toNumber(network)) & toNumber(mask)) === 0;
    },

    shExpMatch(text, pattern) {
      const expression = pattern.replaceAll('.', '\\.').replaceAll('*', '.*').replaceAll('?', '.');
      return new RegExp(`^${expression}$`).test(text);
    },

    weekdayRange: rangeTest((now, [from], [to]) => within(now.getUTCDay(), DAYS.indexOf(from), DAYS.indexOf(to))),

    dateRange: rangeTest((now, from, to) => {
      const weigh = (fields, column) => fields.map((field) => dateField(field, now))
        .reduce((sum, row) => sum + row[0] * row[column], 0);
      return within(weigh(from, 2), weigh(from, 1), weigh(to, 1));
    }),

    timeRange: rangeTest((now, from, to) => {
      const weigh = (fields) => fields.reduce((sum, field) => sum * 60 + Number(field), 0);
      const time = [now.getUTCHours(), now.getUTCMinutes(), now.getUTCSeconds()].slice(0, from.length);
      return within(weigh(time), weigh(from), weigh(to));
    }),
  });
})(lookUpAddress);
