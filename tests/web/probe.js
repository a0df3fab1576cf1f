// Loaded by the browser tests before the page's own scripts, where the
// browser passes none of the page's messages on (WebKit's WebDriver): it
// keeps every uncaught error, console complaint and content policy violation,
// and every resource the page asked for.
(() => {
  const seen = {problems: [], resources: []};
  globalThis.stubwellProbe = seen;
  addEventListener('error', (e) => seen.problems.push(`page error: ${e.message}`));
  addEventListener('unhandledrejection', (e) => seen.problems.push(`page error: ${e.reason?.message ?? e.reason}`));
  document.addEventListener('securitypolicyviolation', (e) => seen.problems.push(
    `content policy: ${e.violatedDirective} blocked ${e.blockedURI}`));
  const error = console.error;
  console.error = (...args) => {
    seen.problems.push(`console: ${args.join(' ')}`);
    error.apply(console, args);
  };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) seen.resources.push(entry.name);
  }).observe({type: 'resource', buffered: true});
})();
