// SPDX-License-Identifier: MIT
// The run's record in words, in the page's language: a read, a number
// written, an operation that gave an infinity, the error stop. Plain
// functions of the record's entries and of the record itself (its events
// and the input it was handed, as run_trace.js keeps them), which draw
// nothing, so that they are tested without a browser. A learner reads the
// values; their bits are told only where asked for ({ bits: true }).
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const hex = (bits, digits) => page.heldValue.hex(bits, digits);

  // A text in quotes, line ends and tabs as escapes; a long one by its
  // start and its end, with how many characters lie between.
  const QUOTED_MOST = 60;
  const QUOTED_ENDS = 24;
  function quoted(text) {
    const escape = (part) => `"${part.replace(/\n/g, '\\n').replace(/\t/g, '\\t')}"`;
    const characters = [...text];
    if (characters.length <= QUOTED_MOST) return escape(text);
    const start = characters.slice(0, QUOTED_ENDS).join('');
    const end = characters.slice(-QUOTED_ENDS).join('');
    return `${escape(start)} ${page.text('quotedBetween', characters.length - 2 * QUOTED_ENDS)} ${escape(end)}`;
  }

  const where = (statement) => (statement ? `${statement.name}:${statement.line}` : page.text('theConsole'));
  const statementText = (statement) => (statement ? `${where(statement)}  ${statement.short}` : '');

  // The byte a read stopped at, in words.
  function stopText(stop) {
    if (stop === -1) return page.text('stopAtEnd');
    if (stop === 10) return page.text('stopAtLineEnd');
    if (stop === 32) return page.text('stopAtBlank');
    return page.text('stopAt', quoted(String.fromCharCode(stop)));
  }

  const WHITE_SPACE = /^[ \t\n\v\f\r]*/;

  // What a read took: the white space it skipped, and the rest.
  function takenParts(read, record) {
    const all = record.inputText(read.from, read.to);
    const skipped = all.match(WHITE_SPACE)[0];
    return { skipped, number: all.slice(skipped.length) };
  }

  // Why a read failed, from the bytes it took and the byte it stopped at.
  function failureReason(read, number) {
    if (read.stop === -1 && number === '') return page.text('failedAtEnd');
    if (read.kind === 'real' && /[eE][+-]?$/.test(number)) return page.text('failedExponent');
    if (read.stop === -1) return page.text('endedInNumber');
    const at = quoted(String.fromCharCode(read.stop));
    if (read.kind === 'real') {
      return number === '' ? page.text('cannotBeginReal', at) : page.text('cannotContinueReal', at);
    }
    return number === '' ? page.text('cannotBeginInteger', at) : page.text('cannotContinueInteger', at);
  }

  function valueText(kind, bits) {
    return kind === 'integer' ? String(page.heldValue.integerOf(bits)) : page.heldValue.exactFloat(bits);
  }

  // A value's text with its bits after it, where they are asked for.
  const withBits = (text, bits, digits, { bits: shown = false } = {}) =>
    shown ? `${text} (${page.text('bits', hex(bits, digits))})` : text;

  // A read in words, for #trace and for the explanation; what it took
  // quoted, or said in words where it took nothing.
  function readText(read, record, options) {
    if (read.outcome === 'failed before') return page.text('readFailedBefore');
    const { skipped, number } = takenParts(read, record);
    const taken = number === '' ? page.text('nothingTaken') : quoted(number);
    const took = skipped ? page.text('readSkippedTook', quoted(skipped), taken) : page.text('readTook', taken);
    if (read.outcome === 'failed') return page.text('readFailed', took, failureReason(read, number));
    const stored = withBits(valueText(read.kind, read.bits), read.bits, read.kind === 'integer' ? 4 : 8, options);
    return page.text('readStored', took, stopText(read.stop), stored);
  }

  // A number as the program held it, for the lists and for an explanation
  // without the explaining module.
  const heldValueText = (entry, options) =>
    withBits(page.heldValue.describe(entry), entry.bits, entry.kind === 'integer' ? 4 : 8, options);

  // The flags by the words of the console's message, which stay as the
  // program writes them, and what each means.
  const FLAGS = [
    [1, 'Domain', () => page.text('flagDomain')],
    [2, 'Divide by 0', () => page.text('flagDivide')],
    [4, 'Overflow', () => page.text('flagOverflow')],
  ];

  const OPERATIONS = {
    addition: (left, right, result) => page.text('additionGives', left, right, result),
    subtraction: (left, right, result) => page.text('subtractionGives', left, right, result),
    multiplication: (left, right, result) => page.text('multiplicationGives', left, right, result),
    division: (left, right, result) => page.text('divisionGives', left, right, result),
    conversion: (left, right, result) => page.text('conversionGives', left, result),
    'multiply-add': (left, right, result, addend) =>
      page.text('multiplyAddGives', `${left} * ${right}`, addend, result),
  };

  // A real operation of the program that gave an infinity or a NaN.
  function operationText(operation) {
    const { shortestOf } = page.heldValue;
    let result = 'NaN';
    if (operation.result < 0) result = page.text('minusInfinity');
    else if (operation.result > 0) result = page.text('infinity');
    return OPERATIONS[operation.operation](
      shortestOf(operation.left),
      shortestOf(operation.right),
      result,
      shortestOf(operation.addend),
    );
  }

  // The statement of an operation, with its text; none where the console's
  // own arithmetic made it.
  const operationStatement = (operation) =>
    operation.statement ? `${where(operation.statement)}  ${operation.statement.text ?? ''}` : '';

  // The operation that raised the error stop's flag, where one did.
  const stopOperation = (record) => record.events.find((e) => e.event === 'operation') ?? null;

  // The error stop in words, as lines: its message, the operation that
  // raised the flag and what the message means.
  function errorStopText(stop, record) {
    const [, kind, meaning] = FLAGS.find(([flag]) => (stop.flags & flag) !== 0) ?? FLAGS[2];
    const raised = record.events.find((e) => e.event === 'flags raised' && (e.flags & stop.flags) !== 0);
    const at = raised ?? stop;
    const operation = record.events.slice(0, at.index).find((e) => e.event === 'operation');
    const lines = [`Floating point error: ${kind}.`];
    if (operation?.statement) {
      lines.push(page.text('raisedAt', operationStatement(operation), operationText(operation)));
      lines.push(page.text('foundAt', statementText(stop.statement)));
    } else if (operation) {
      lines.push(page.text('raisedInConsole', operationText(operation)));
      lines.push(page.text('foundAt', statementText(stop.statement)));
    } else {
      lines.push(page.text('raisedByConsole', statementText(at.statement)));
    }
    lines.push(page.text('errorStopMeans', meaning()));
    return lines;
  }

  const isNumber = (entry) => entry.event === 'written' && (entry.kind === 'integer' || entry.kind === 'real');

  // One event in words, for #trace, or null for those it leaves out
  // (texts); the bits where options.bits asks for them.
  function eventText(entry, record, options) {
    if (entry.event === 'read') return `${statementText(entry.statement)}: ${readText(entry, record, options)}`;
    if (entry.event === 'error stop') return errorStopText(entry, record).join(' ');
    if (entry.event === 'operation') {
      const statement = operationStatement(entry);
      return statement ? `${statement} (${operationText(entry)})` : operationText(entry);
    }
    if (isNumber(entry)) return page.text('traceWrote', statementText(entry.statement), heldValueText(entry, options));
    return null;
  }

  // What the held explanation says of an event: its heading, its lines,
  // the value explained below it (or null), and the statement to light.
  // The explanation is where the bits are asked for: a read's are told.
  function heldText(entry, record) {
    if (isNumber(entry)) {
      return {
        heading: page.text('heldWrote', statementText(entry.statement), entry.text),
        lines: [],
        value: entry,
        lit: entry.statement,
      };
    }
    if (entry.event === 'written') {
      return {
        heading: statementText(entry.statement),
        lines: [page.text('programText', quoted(entry.number))],
        value: null,
        lit: entry.statement,
      };
    }
    if (entry.event === 'read') {
      const value =
        entry.outcome === 'stored'
          ? { kind: entry.kind, bits: entry.bits, text: valueText(entry.kind, entry.bits) }
          : null;
      return {
        heading: statementText(entry.statement),
        lines: [page.text('theRead', readText(entry, record, { bits: true }))],
        value,
        lit: entry.statement,
      };
    }
    // The error stop, lit at the operation that raised its flag, where known.
    const operation = stopOperation(record);
    return {
      heading: operation?.statement ? operationStatement(operation) : statementText(entry.statement),
      lines: errorStopText(entry, record),
      value: null,
      lit: operation?.statement ?? entry.statement,
    };
  }

  // A part of a typed line that a read took, as #typed lists it.
  function typedPartText(part) {
    const by = part.statement ? part.statement.short : page.text('aRead');
    if (part.failed && part.number === '') return page.text('typedNothing', by);
    return part.failed ? page.text('typedFailed', quoted(part.number), by) : `${quoted(part.number)} → ${by}`;
  }

  page.traceWords = {
    quoted,
    where,
    statementText,
    takenParts,
    readText,
    errorStopText,
    eventText,
    heldText,
    heldValueText,
    typedPartText,
    isNumber,
  };
}
