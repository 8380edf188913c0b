// SPDX-License-Identifier: MIT
// The page's own texts in English, keyed by id; texts_de.js holds the same
// ids in German. {name} stands for a value filled in when shown, and a
// part between backquotes is shown as code. The ten programs' own output
// never changes with the language.
'use strict';

(globalThis.demoPage ??= {}).texts ??= {};
globalThis.demoPage.texts.en = {
  'page.title': 'Ten German console programs',
  'page.programTitle': '{name}: Ten German console programs',
  'page.intro': 'Ten small German console programs, each showing one simple data type at work, that print every '
    + 'number exactly as their 16-bit DOS forerunners did. Pick one to run it here in a terminal beside its source, '
    + 'and tap a number it prints to see how that number was written.',
  'page.noScript': 'This page runs the programs with JavaScript, which is switched off here.',
  'page.languages': 'Language',

  'picker.label': 'Programs',
  'picker.all': 'The ten programs',
  'picker.another': 'Another of the ten programs',
  'picker.unknown': 'There is no program named “{name}”. Choose one of the ten:',

  'run.terminalInput': '{name}: the terminal\'s input',
  'run.endInput': 'End input (Ctrl-D)',
  'run.again': 'Run again',
  'run.copyLink': 'Copy link to this run',
  'run.copyText': 'Copy text',
  'run.linkCopied': 'Link copied: {link}',
  'run.textCopied': 'The screen is copied as text.',
  'run.copyFailed': 'Could not copy ({reason}); here it is to copy by hand: {text}',
  'run.keys': 'Enter hands a line to the program. Left, Right, Home and End move in the line, Backspace and Delete '
    + 'erase, Ctrl-U erases the line, Up and Down bring back earlier lines. Ctrl-D (or Ctrl-Z, or the button) ends '
    + 'the input. Tab leaves the terminal; Shift-Tab, a click or a tap brings you back to it.',
  'run.dropped.one': 'The terminal keeps at most {bytes} bytes typed ahead of the program; {count} character was '
    + 'dropped.',
  'run.dropped.other': 'The terminal keeps at most {bytes} bytes typed ahead of the program; {count} characters were '
    + 'dropped.',

  'status.running': 'running',
  'status.waiting': 'waits for input',
  'status.ended': 'ended with status {status}',
  'status.failed': 'failed: {reason}',
  'status.notLoaded': 'could not be loaded: {reason}.',
  'status.notLoadedFromDisk': 'could not be loaded: {reason}. This browser does not run it from the disk: run '
    + 'scripts/web.sh --serve in the source tree and open http://127.0.0.1:8000/ instead.',

  'explain.title': 'A number explained',
  'explain.intro': 'Type a number, or tap one in the terminal\'s output: these are the lines that `realform` prints '
    + 'for it, the steps by which the programs write it.',
  'explain.number': 'Number',
  'explain.integer': 'read as an integer',
  'explain.notLoaded': '(The explanation could not be loaded: {reason}.)',

  'source.title': 'Source',
  'source.files': 'Source files',
  'source.consoleTitle': '`cout` and `cin` here',
  'source.console': '`cout` and `cin` are not the C++ library\'s streams but the console layer\'s own '
    + '(`console/console.h`), shared by all ten programs: `cout <<` writes texts and numbers in the forms the old '
    + 'programs printed (a float in the old six-decimal real form, worked out from its exact value, so 217.55 shows '
    + 'as 217.550003), and `cin >>` reads a number by the old reading rules. An `int` is 16 bits wide here, as it '
    + 'was.',

  'glossary.title': 'The German texts',
  'glossary.none': 'This program writes no German text: only lines of a repeated character.',
  'glossary.feetPrompt': 'Enter the feet: the whole feet of a length, read as an integer.',
  'glossary.inchPrompt': 'Enter the inches: the rest of the length, read as a real number with a decimal point.',
  'glossary.length': 'A length of 5 feet and 8.5 inches: the feet, then \'- and the inches with their own sign.',
  'glossary.sum': 'The first length plus the second makes the third, the inches carried into feet at 12.',
  'glossary.distbuildLengths': 'dist1 is the length read, dist2 the one built from 11 feet 6.65 inches, dist3 their '
    + 'sum.',
  'glossary.distmethodsLengths': 'dist1 is the length set by the program, dist2 the one read.',
  'glossary.lenshowLengths': 'd1 and d2 are the two lengths read.',
  'glossary.errorStop': 'The error stop: the sum is too large for a float, so the program ends here with status 3.',
  'glossary.roomArea': 'The dining room\'s area is … square feet.',
  'glossary.part': 'Model …, part …, price in Deutsche Mark (the German currency before the euro) ….',
  'glossary.dayDifference': 'Difference in days = …: how many days lie between the two weekdays.',
  'glossary.dayOrder': 'Day 1 comes before day 2.',
  'glossary.rangeHeading': 'Data type, range of values.',
  'glossary.rangeTypes': 'The C types char, int and long; an int has 16 bits here.',
  'glossary.rangeTo': '-128 to 127.',

  'try.title': 'Things to try',
  'try.intro': 'Each runs the program with these lines typed, as a shared link would:',
  'try.ordinaryTwo': 'An ordinary run: 5 feet 8.5 inches and 3 feet 7.25 inches.',
  'try.ordinaryOne': 'An ordinary run: 5 feet 8.5 inches.',
  'try.feetFraction': '5.5 at the feet prompt: the feet take 5, and the inch read takes the .5 left over without '
    + 'waiting.',
  'try.comma': '1,5 at the inch prompt: the comma ends the number, and every later read fails on it.',
  'try.wrap': '70000 feet: an int has 16 bits, and 70000 wraps to 4464 without a check.',
  'try.letters': 'Letters: the read fails and stores nothing, every later read fails too, and zeros are shown.',
  'try.negativeInches': '−3 inches: the inches keep their own sign, so the length shows as 6\'--3".',
  'try.overflow': '3e38 + 3e38 inches: the sum is too large for a float, and the error stop ends the run.',
  'try.nearest': '217.55 inches: a float holds the nearest value it can, and it prints as 217.550003.',

  'question.title': 'A question',
  'question.prediction': 'Type the line you expect the program to write, then press Enter:',
  'question.waiting': 'The result is shown once you have typed your line and pressed Enter.',
  'question.yours': 'You expected',
  'question.real': 'The program wrote',
  'question.same': 'Exactly right.',
  'question.differs.one': '{count} character differs. The first number that differs, {number}, is explained '
    + 'below.',
  'question.differs.other': '{count} characters differ. The first number that differs, {number}, is explained '
    + 'below.',
  'question.differsText.one': '{count} character differs.',
  'question.differsText.other': '{count} characters differ.',
  'question.make': 'Make a question',
  'question.makeIntro': 'Ask about the run on the screen: the link replays its lines and hides the result until the '
    + 'learner has typed the line they expect.',
  'question.text': 'Question',
  'question.makeButton': 'Copy the question\'s link',
  'question.copied': 'Question link copied: {link}',
};
