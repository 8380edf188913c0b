// SPDX-License-Identifier: MIT
// The page's own texts in English beyond those of texts.js: the texts of
// index.html (each element marked data-text="KEY" or data-label="KEY"),
// the glossary's meanings, the reasons of the things to try, the
// question's, and the run explained. texts_de.js holds every key of both in German. A part
// between backquotes is shown as code; the ten programs' own output never
// changes with the language.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  Object.assign(page.texts.en, {
    pageTitle: 'Ten German console programs',
    programTitle: (name) => `${name}: Ten German console programs`,
    pageIntro:
      'Ten small German console programs, each showing one simple data type at work, that print every '
      + 'number exactly as their 16-bit DOS forerunners did. Pick one to run it here in a terminal beside its '
      + 'source, and tap a number it prints to see how that number was written.',
    languagesLabel: 'Language',
    // The user's guide, a page of the site made from docs/user-guide.md,
    // and its link back to the programs.
    guideLink: "User's guide",
    guidePage: 'user-guide.html',
    guideBack: 'Back to the ten programs',
    // The page kept on a home screen (web/node/offline.mjs): its manifest
    // in this language, and the short name under its icon.
    manifestFile: 'manifest.webmanifest',
    appShortName: 'Console programs',
    programsLabel: 'Programs',
    allPrograms: 'The ten programs',
    // The list of programs gives the English descriptions.
    programDescription: (name, english) => english,

    endInputButton: 'End input (Ctrl-D)',
    runAgainButton: 'Run again',
    copyLinkButton: 'Copy link to this run',
    copyTextButton: 'Copy text',
    keysHint:
      'Enter hands a line to the program. Left, Right, Home and End move in the line, Backspace and Delete '
      + 'erase, Ctrl-U erases the line, Up and Down bring back earlier lines. Ctrl-D (or Ctrl-Z, or the button) '
      + 'ends the input. Tab leaves the terminal; Shift-Tab, a click or a tap brings you back to it.',

    heldPanelLabel: 'The number explained',

    explainTitle: 'A number explained',
    explainIntro:
      "Type a number, or tap one in the terminal's output: these are the lines that `realform` prints "
      + 'for it, the steps by which the programs write it.',
    explainNumberLabel: 'Number',
    explainIntegerLabel: 'read as an integer',

    sourceTitle: 'Source',
    sourceFilesLabel: 'Source files',
    consoleTitle: '`cout` and `cin` here',
    consoleNote:
      "`cout` and `cin` are not the C++ library's streams but the console layer's own "
      + '(`console/console.h`), shared by all ten programs: `cout <<` writes texts and numbers in the forms the old '
      + 'programs printed (a float in the old six-decimal real form, worked out from its exact value, so 217.55 '
      + 'shows as 217.550003), and `cin >>` reads a number by the old reading rules. An `int` is 16 bits wide here, '
      + 'as it was.',

    glossaryTitle: 'The German texts',
    glossaryNone: 'This program writes no German text: only lines of a repeated character.',
    meaningFeetPrompt: 'Enter the feet: the whole feet of the length, read as an integer.',
    meaningInchPrompt: 'Enter the inches: the rest of the length, read as a real number with a decimal point.',
    meaningLength: "A length of 5 feet and 8.5 inches: the feet, then '- and the inches with their own sign.",
    meaningSum:
      'The first length plus the second makes the third; when the sum of the inches reaches 12, one foot is carried, once.',
    meaningDistbuildLengths:
      'dist1 is the length read, dist2 the one built from 11 feet 6.65 inches, dist3 their ' + 'sum.',
    meaningDistmethodsLengths: 'dist1 is the length set by the program, dist2 the one read.',
    meaningLenshowLengths: 'd1 and d2 are the two lengths read.',
    meaningErrorStop: 'The error stop: the sum is too large for a float, so the program ends here with status 3.',
    meaningRoomArea: "The dining room's area is … square feet.",
    meaningPart: 'Model …, part …, price in Deutsche Mark (the German currency before the euro) ….',
    meaningDayDifference: 'Difference in days = …: how many days lie between the two weekdays.',
    meaningDayOrder: 'Day 1 comes before day 2.',
    meaningRangeHeading: 'Data type, range of values.',
    meaningRangeTypes: 'The C types char, int and long; an int has 16 bits here.',
    meaningRangeTo: '-128 to 127.',

    tryTitle: 'Things to try',
    tryIntro: 'Each runs the program with these lines typed, as a shared link does:',
    tryOrdinaryTwo: 'An ordinary run: 5 feet 8.5 inches and 3 feet 7.25 inches.',
    tryOrdinaryOne: 'An ordinary run: 5 feet 8.5 inches.',
    tryFeetFraction:
      '5.5 at the feet prompt: the feet take 5, and the inch read takes the .5 left over without ' + 'waiting.',
    tryComma: '1,5 at the inch prompt: the comma ends the number, and every later read fails on it.',
    tryWrap: '70000 feet: an int has 16 bits, and 70000 wraps to 4464 without a check.',
    tryLetters: 'Letters: the read fails and stores nothing, every later read fails too, and zeros are shown.',
    tryNegativeInches: '−3 inches: the inches keep their own sign, so the length shows as 6\'--3".',
    tryOverflow: '3e38 + 3e38 inches: the sum is too large for a float, and the error stop ends the run.',
    tryNearest: '217.55 inches: the nearest float is stored, and it prints as 217.550003.',

    questionTitle: 'A question',
    predictionLabel: 'Type the line you expect the program to write, then press Enter:',
    questionWaiting: 'The result is shown once you have typed your line and pressed Enter.',
    predictionYours: 'You expected',
    predictionReal: 'The program wrote',
    predictionSame: 'Exactly right.',
    predictionDiffers: (count, number) =>
      `${count} ${count === 1 ? 'character differs' : 'characters differ'}. `
      + `The first number that differs is ${number}; its explanation now shows where it comes from.`,
    predictionDiffersText: (count) => `${count} ${count === 1 ? 'character differs' : 'characters differ'}.`,
    questionMakeTitle: 'Make a question',
    questionMakeIntro:
      'Ask about the run on the screen: the link replays its lines and hides the result until the '
      + 'learner has typed the line they expect.',
    questionFieldLabel: 'Question',
    questionMakeButton: "Copy the question's link",
    questionCopied: (link) => `Question link copied: ${link}`,

    // The run explained (trace_panel.js, held_value.js). A text of the
    // program or of its input is quoted as it was, in straight quotes.
    runTitle: 'The run explained',
    runIntro:
      'Click or tap a number in the terminal, or choose one below: you see the value that was stored, and the '
      + 'statement that wrote the number is lit in the source.',
    typedTitle: 'Which read took what',
    numbersTitle: 'The numbers written',
    numbersNone: 'The program wrote no numbers.',
    traceTitle: 'Every read and number of the run, in order',
    theConsole: 'the console',
    theProgram: 'the program',
    aRead: 'a read',
    stopAtEnd: 'at the end of the input',
    stopAtLineEnd: 'at the line end',
    stopAtBlank: 'at a blank',
    stopAt: (character) => `at ${character}`,
    failedAtEnd: 'the input ended before a number',
    failedExponent: 'an exponent needs a digit after the "e"',
    cannotBeginInteger: (at) => `${at} cannot begin an integer`,
    cannotContinueInteger: (at) => `${at} cannot continue an integer`,
    cannotBeginReal: (at) => `${at} cannot begin a real`,
    cannotContinueReal: (at) => `${at} cannot continue a real`,
    readFailedBefore:
      'stored nothing: the input stream is already in the failed state, and no later read stores anything',
    readTook: (number) => `took ${number}`,
    readSkippedTook: (skipped, number) => `skipped ${skipped}, took ${number}`,
    readFailed: (took, reason) =>
      `${took} and failed: ${reason}. Nothing is stored, by this read or any later one: the input stream stays `
      + 'in the failed state',
    readStored: (took, stop, value) => `${took}, stopped ${stop} and stored ${value}`,
    bits: (bits) => `bits ${bits}`,
    flagDomain: 'an invalid operation (a NaN)',
    flagDivide: 'a division by zero',
    flagOverflow: 'a result beyond the largest float, 3.40282347e+38',
    additionGives: (left, right, result) => `the addition ${left} + ${right} gives ${result}`,
    subtractionGives: (left, right, result) => `the subtraction ${left} - ${right} gives ${result}`,
    multiplicationGives: (left, right, result) => `the multiplication ${left} * ${right} gives ${result}`,
    divisionGives: (left, right, result) => `the division ${left} / ${right} gives ${result}`,
    conversionGives: (value, result) => `the double ${value} stored as a float gives ${result}`,
    multiplyAddGives: (product, addend, result) => `the multiply-add ${product} + ${addend} gives ${result}`,
    infinity: 'infinity',
    minusInfinity: '-infinity',
    raisedAt: (statement, operation) => `The error was raised at ${statement} (${operation}).`,
    foundAt: (statement) =>
      `The console noticed the error only at its next operation${statement ? ` (${statement})` : ''} and stopped `
      + 'there: nothing after that operation was written.',
    raisedByConsole: (statement) => `The error was raised by the console's own arithmetic, at ${statement}.`,
    errorStopMeans: (meaning) =>
      `The message means ${meaning}: the console tests the flags before each operation, `
      + 'stops the run with status 3 and drops the output still in its buffer, as the old runtime did.',
    traceWrote: (statement, held) => `${statement}: wrote ${held}`,
    heldWrote: (statement, text) => `${statement} wrote ${text}`,
    asHeld: (held) => `Written: ${held}.`,
    programText: (number) =>
      `${number} is part of the program's text: the statement writes the text as it stands, `
      + 'not a value that the program computed.',
    theRead: (read) => `The read ${read}.`,
    theSteps: 'The steps',
    typedFailed: (number, statement) => `${number} → ${statement} (failed)`,
    typedNone: 'no read took any of it',
    typedEarlier: (count) =>
      Number(count) === 1
        ? 'One line typed before these is not listed.'
        : `${count} lines typed before these are not listed.`,
    quotedBetween: (count) => `and ${count} ${Number(count) === 1 ? 'character' : 'characters'} more, then`,
    writtenBy: (number, statement) => `${number}, written by ${statement}`,
    neverShown: '(still in the buffer when the error stop dropped it: never shown)',
    heldInteger: (text, value) => `${text}: the 16-bit integer ${value}`,
    heldFloat: (text, value) => `${text}: the float ${value}`,
    heldFloatExactly: (text, value) => `${text}: the float ${value} exactly`,

    // The bits only where asked for, a read that took nothing, and the
    // places where the error came from no statement of the program.
    introSummary: 'About these programs',
    showBitsLabel: 'Show the bits',
    nothingTaken: 'nothing',
    typedNothing: (statement) => `${statement} took nothing (failed)`,
    endedInNumber: 'the input ended inside the number',
    raisedInConsole: (operation) => `The error was raised in the console itself (${operation}).`,
  });

  // The view "Today" (today_view.js): the same run as today's compiler
  // makes it, and one sentence for each kind of difference, given the old
  // run's text, today's and the old run's status.
  Object.assign(page.texts.en, {
    todayTitle: 'Today',
    tryToday: "What does today's compiler print? The run opens with the view “Today”, today's run beside it.",
    todayIntro:
      "The same typed lines, run by the program as today's compiler and C++ library make it: the characters that "
      + 'differ from the run above are marked.',
    todayWaiting: 'Shown once the run above has ended.',
    todayRunning: "Today's program is running…",
    todayFailed: (error) => `Today's program could not be run: ${error}.`,
    todayEnded: (status, count) =>
      `Today's run ended with status ${status}; ${
        Number(count) === 0 ? 'nothing differs' : Number(count) === 1 ? 'one difference' : `${count} differences`
      }.`,
    todayWhy: 'Why?',
    todayGuideSection: '#then-and-now',
    'today_real-form': (old, today) =>
      `The real form writes the float as ${old}; today's \`cout\` would print ${today}, six significant digits.`,
    'today_int-width': (old, today) =>
      `An int had 16 bits and wrapped to ${old}; today's int has 32 bits and holds ${today}.`,
    'today_int-range': (old, today) =>
      `The old reading wraps the digits to ${old}; today's read stores int's limit, ${today}, and fails.`,
    'today_integer-base': (old, today) =>
      `The old stream reads a leading 0 as octal and 0x as hexadecimal (${old}); today's reads decimal only `
      + `(${today}).`,
    'today_failed-read': (old, today) =>
      `One stream had already failed: where one run shows ${old}, the other shows ${today}, since a failed read `
      + "stores nothing in the old stream and 0 in today's.",
    'today_follow-on': (old, today) => `${old} and ${today} are worked out from numbers that already differ.`,
    'today_code-page': (old, today) =>
      `The old program writes the letter as the byte ${old} of code page 437; today's writes ${today} in UTF-8.`,
    'today_error-stop': (status) =>
      `The old program stops at the floating-point error, with its message and status ${status}; today's goes on `
      + 'with `inf` and status 0.',
    today_unexplained: (old, today) => `Here the runs differ otherwise: ${old} against ${today}.`,
  });

  // The worksheet: made in the question maker, worked through one question
  // after another, and its summary to hand in.
  Object.assign(page.texts.en, {
    sheetTitle: 'Worksheet',
    sheetProgress: (at, count) => `Question ${at} of ${count}`,
    sheetNext: 'Next question',
    sheetToSummary: 'To the summary',
    sheetRestartButton: 'Start again',
    sheetNotKept: 'This browser keeps nothing on the device: the answers last only while this page is open.',
    sheetOpenLabel: 'Open a worksheet file:',
    sheetMalformed: 'This worksheet cannot be read: its link or file is damaged or incomplete.',
    sheetTooLong: 'This worksheet is longer than the page takes, and is not opened.',
    sheetEmpty: 'This worksheet has no questions.',
    sheetMakeTitle: 'A worksheet of several questions',
    sheetMakeIntro:
      'Add the question above to the worksheet, then go on to another run or another program and add the next. '
      + 'The learners answer them one after another and hand in a summary; nothing is sent anywhere.',
    sheetAddButton: 'Add to the worksheet',
    sheetEmptyList: 'The worksheet has no questions yet.',
    sheetLinkButton: "Copy the worksheet's link",
    sheetFileButton: 'Save the worksheet as a file',
    sheetUp: 'Up',
    sheetDown: 'Down',
    sheetRemove: 'Remove',
    sheetUpLabel: (at) => `Move question ${at} up`,
    sheetDownLabel: (at) => `Move question ${at} down`,
    sheetRemoveLabel: (at) => `Remove question ${at}`,
    sheetNoQuestion: 'Type the question first, in the field above.',
    sheetFull: (most) => `A worksheet holds at most ${most} questions.`,
    sheetInputTooLong: (most) => `A question of a worksheet takes at most ${most} characters of typed lines.`,
    sheetAdded: (count) => `Added: the worksheet has ${count} ${count === 1 ? 'question' : 'questions'}.`,
    sheetDraftNotKept: 'This browser keeps nothing on the device: the worksheet is lost when this page is left.',
    sheetLinkTooLong: (length, most) =>
      `The link would be ${length} bytes, more than the ${most} that a link carries safely: `
      + 'save the worksheet as a file and hand that out.',
    sheetLinkCopied: (link) => `Worksheet link copied: ${link}`,
    sheetFileName: 'worksheet.json',
    sheetFileSaved: (name) => `Saved as ${name}: the learners open it with “Open a worksheet file” on the start page.`,
    sheetSummaryTitle: 'Worksheet: summary',
    sheetCounts: (count, right) =>
      `${count} ${count === 1 ? 'question' : 'questions'}, ${right} of them answered right.`,
    sheetOpenCount: (open) => `${open} not answered.`,
    sheetQuestionNumber: (at) => `Question ${at}`,
    sheetRunOf: (program, typed) => `Program ${program}, lines typed: ${typed}`,
    sheetNothingTyped: 'none',
    sheetNotAnswered: 'Not answered.',
    sheetPrediction: 'Your prediction',
    sheetPrinted: 'The program printed',
    sheetLineRight: 'right',
    sheetLineWrong: 'not right',
    sheetRight: 'Right: the line is exactly as predicted.',
    sheetDiffersText: (count) =>
      `Not right: ${count} ${count === 1 ? 'character differs' : 'characters differ'}, in the text, not in a number.`,
    sheetDiffersNumber: (count, number, explained) =>
      `Not right: ${count} ${count === 1 ? 'character differs' : 'characters differ'}; `
      + `the first number that differs is ${number}.${explained ? ` ${explained}` : ''}`,
    sheetCopyButton: 'Copy the summary',
    sheetPrintButton: 'Print',
    sheetBackButton: 'Back to the questions',
    sheetCopied: 'The summary is copied as text.',
  });

  // A question that asks for today's output (question.js, try.js), and
  // the reads that the two streams made otherwise (today_view.js).
  Object.assign(page.texts.en, {
    questionTodayLabel: "Ask for today's output",
    predictionLabelToday:
      "Type the line you expect the program to write as today's compiler makes it, then press Enter:",
    predictionToday: "Today's program wrote",
    questionTodayFailed: "Today's program could not be run, so your line cannot be compared with it.",
    tryAskToday:
      "A question: what does today's compiler print? Your line is compared with today's run, and the view “Today” "
      + 'opens after it.',
    tryAskTodayQuestion: "What does the program print for this length as today's compiler makes it?",
    todayRead: (number, old, today) => `Read ${number}: the old stream ${old}; today's ${today}.`,
    todayReadStored: (took, value) => `took ${took} and stored ${value}`,
    todayReadFailed: (took, at) => (took ? `took ${took} and failed at ${at}` : `failed at ${at}`),
    todayReadSkipped: 'stored nothing, as it had failed before',
    todayReadEnd: 'the end of the input',
  });
}
