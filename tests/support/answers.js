// A main script that a test drives through its input: each line is a question, and the script prints its answer
// after "= ".
'use strict';

const { until } = require('./sandbox');

// Runs in the main script: answers each line of input with what `evaluate` makes of it, or with the name and message
// of what it throws. `evaluate` is the script's own, so that `(line) => eval(line)` sees the script's variables.
function answerLines(evaluate) {
  require('node:readline')
    .createInterface({ input: process.stdin })
    .on('line', (line) => {
      let answer;
      try {
        answer = evaluate(line);
      } catch (error) {
        answer = `${error.name}: ${error.message}`;
      }
      console.log(`= ${answer}`);
    });
}

// The text of a main script that runs `main`, which may call answerLines.
const withAnswers = (main) => `${answerLines}\n(${main})();\n`;

// Writes `line` to the input of `program`, which runs such a script, and answers the text of the next answer.
async function ask(program, line) {
  const answers = () => program.lines.filter((each) => each.startsWith('= '));
  const before = answers().length;
  program.process.stdin.write(`${line}\n`);
  return (await until(() => answers()[before])).slice(2);
}

module.exports = { ask, withAnswers };
