(evaluate, code, url) => {
  'use strict';
  try {
    evaluate(code, url);
  } catch (error) {
    reportError(error);
  }
};
