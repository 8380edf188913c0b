// SPDX-License-Identifier: MIT
// The page's own texts in German: every key of texts.js and texts_en.js.
// The key names are those printed on German keyboards (Strg, Umschalt,
// Pos1, Ende, Entf); the glossary's meanings say in plain words what each
// German text of the programs means.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const characters = (count) => (count === 1 ? 'Zeichen wurde' : 'Zeichen wurden');
  const differ = (count) => `${count} ${count === 1 ? 'Zeichen weicht' : 'Zeichen weichen'} ab.`;
  const descriptions = {
    distsum:
      'zwei Längen eingelesen und von einer Funktion addiert, die einen neuen Datensatz zurückgibt; je 12 Zoll '
      + 'ergeben einen Fuß',
    distbuild:
      'eine Längenklasse mit Konstruktoren: eine Länge aus 11 Fuß 6,65 Zoll gebaut, eine eingelesen, ihre '
      + 'Summe von einer Elementfunktion gebildet',
    lenshow:
      'zwei Längen eingelesen und von der Anzeigefunktion des Längendatensatzes wieder gezeigt, jede in einer '
      + 'eigenen Zeile',
    distmethods:
      'eine Längenklasse ohne Konstruktoren: eine Länge von einer Elementfunktion gesetzt, eine '
      + 'eingelesen, beide gezeigt',
    roomsize: 'ein Raum aus zwei Längen, jede in Fuß umgerechnet, und seine Fläche in Quadratfuß',
    itemcopy: 'ein Datensatz eines Teils initialisiert, geschrieben, als Ganzes kopiert und wieder geschrieben',
    itemclass: 'eine Teileklasse, deren Elementfunktionen ihre drei Felder setzen und zeigen',
    weekgap: 'die Wochentage als Aufzählung: der Abstand zweier Tage und ihre Reihenfolge',
    rangechart:
      'eine Tabelle der Datentypen und ihrer Wertebereiche, von Linien aus einem wiederholten Zeichen ' + 'eingerahmt',
    rulelines: 'drei Linien aus wiederholten Zeichen',
  };

  (page.texts ??= {}).de = {
    unknownProgram: (name) => `Es gibt kein Programm namens „${name}“. Wählen Sie eines der zehn:`,
    anotherProgram: 'Ein anderes der zehn Programme',
    terminalInput: (name) => `${name}: Eingabe des Terminals`,
    running: 'läuft',
    waiting: 'wartet auf Eingabe',
    ended: (status) => `beendet mit Status ${status}`,
    failed: (error) => `fehlgeschlagen: ${error}`,
    notLoaded: (error) => `konnte nicht geladen werden: ${error}.`,
    notFromDisk:
      ' Dieser Browser führt es nicht von der Festplatte aus: Starten Sie scripts/web.sh --serve im '
      + 'Quellbaum und öffnen Sie stattdessen http://127.0.0.1:8000/.',
    droppedQueue: (bytes, count) =>
      `Das Terminal hält höchstens ${bytes} Bytes vor, die dem Programm vorausgetippt `
      + `sind; ${count} ${characters(count)} verworfen.`,
    droppedLine: (bytes, count) =>
      `Eine Zeile fasst höchstens ${bytes} Bytes, wie in einem Terminal; ` + `${count} ${characters(count)} verworfen.`,
    linkCopied: (link) => `Link kopiert: ${link}`,
    textCopied: 'Der Bildschirm ist als Text kopiert.',
    notCopied: (error, text) => `Kopieren ging nicht (${error}); hier zum Kopieren von Hand: ${text}`,
    explanationFailed: (error) => `(Die Erklärung konnte nicht erstellt werden: ${error}.)`,
    numberTooLong: (bytes) => `(Ein Text von ${bytes} Bytes ist mehr, als die Erklärung fassen kann.)`,

    pageTitle: 'Zehn deutsche Konsolenprogramme',
    programTitle: (name) => `${name}: Zehn deutsche Konsolenprogramme`,
    pageIntro:
      'Zehn kleine deutsche Konsolenprogramme, jedes zeigt einen einfachen Datentyp bei der Arbeit, und '
      + 'jedes schreibt seine Zahlen genau so wie seine 16-Bit-Vorgänger unter DOS. Wählen Sie eines, um es hier in '
      + 'einem Terminal neben seinem Quelltext laufen zu lassen, und tippen Sie auf eine Zahl, die es schreibt, um zu '
      + 'sehen, wie diese Zahl entstand.',
    languagesLabel: 'Sprache',
    guideLink: 'Handbuch',
    guidePage: 'user-guide.de.html',
    guideBack: 'Zurück zu den zehn Programmen',
    programsLabel: 'Programme',
    allPrograms: 'Die zehn Programme',
    programDescription: (name, english) => descriptions[name] ?? english,

    endInputButton: 'Eingabe beenden (Strg-D)',
    runAgainButton: 'Noch einmal ausführen',
    copyLinkButton: 'Link zu diesem Lauf kopieren',
    copyTextButton: 'Text kopieren',
    keysHint:
      'Die Eingabetaste übergibt dem Programm eine Zeile. Pfeil links, Pfeil rechts, Pos1 und Ende bewegen '
      + 'den Cursor in der Zeile, die Rücktaste und Entf löschen, Strg-U löscht die Zeile, Pfeil hoch und Pfeil '
      + 'runter holen frühere Zeilen zurück. Strg-D (oder Strg-Z, oder die Schaltfläche) beendet die Eingabe. Tab '
      + 'verlässt das Terminal; Umschalt-Tab, ein Klick oder Antippen führt zurück.',

    heldPanelLabel: 'Die erklärte Zahl',

    explainTitle: 'Eine Zahl erklärt',
    explainIntro:
      'Tippen Sie eine Zahl ein oder tippen Sie auf eine in der Ausgabe des Terminals: Das sind die '
      + 'Zeilen, die `realform` für sie schreibt, die Schritte, in denen die Programme sie schreiben.',
    explainNumberLabel: 'Zahl',
    explainIntegerLabel: 'als ganze Zahl gelesen',

    sourceTitle: 'Quelltext',
    sourceFilesLabel: 'Quelldateien',
    consoleTitle: '`cout` und `cin` hier',
    consoleNote:
      '`cout` und `cin` sind nicht die Streams der C++-Bibliothek, sondern die eigenen der '
      + 'Konsolenschicht (`console/console.h`), die alle zehn Programme teilen: `cout <<` schreibt Texte und Zahlen '
      + 'in den Formen, die die alten Programme schrieben (eine float-Zahl in der alten Realform mit sechs '
      + 'Nachkommastellen, aus ihrem genauen Wert berechnet, so dass 217.55 als 217.550003 erscheint), und `cin >>` '
      + 'liest eine Zahl nach den alten Leseregeln. Ein `int` ist hier 16 Bit breit, wie damals.',

    glossaryTitle: 'Was die Texte bedeuten',
    glossaryNone: 'Dieses Programm schreibt keinen deutschen Text, nur Linien aus einem wiederholten Zeichen.',
    meaningFeetPrompt: 'Tippen Sie die ganzen Fuß (Feet) der Länge ein; gelesen wird eine ganze Zahl.',
    meaningInchPrompt:
      'Tippen Sie die restlichen Zoll (Inch) der Länge ein; gelesen wird eine Zahl mit '
      + 'Dezimalpunkt, nicht mit Komma.',
    meaningLength:
      "Eine Länge von 5 Fuß und 8,5 Zoll: erst die Fuß, dann '- und die Zoll mit ihrem eigenen " + 'Vorzeichen.',
    meaningSum:
      'Die erste Länge plus die zweite ergibt die dritte; erreicht die Summe der Zoll 12, gibt es einmal einen Übertrag von einem Fuß.',
    meaningDistbuildLengths:
      'dist1 ist die eingelesene Länge, dist2 die aus 11 Fuß 6,65 Zoll gebaute, dist3 ' + 'ihre Summe.',
    meaningDistmethodsLengths: 'dist1 ist die Länge, die das Programm selbst setzt, dist2 die eingelesene.',
    meaningLenshowLengths: 'd1 und d2 sind die beiden eingelesenen Längen.',
    meaningErrorStop:
      'Der Fehlerstopp: Die Summe ist zu groß für eine float-Zahl, darum endet das Programm hier ' + 'mit Status 3.',
    meaningRoomArea: 'Die Fläche des Esszimmers beträgt … Quadratfuß (das Programm schreibt „ss“).',
    meaningPart: 'Modellnummer …, Teilenummer …, Preis in D-Mark (der deutschen Währung vor dem Euro) ….',
    meaningDayDifference: 'So viele Tage liegen zwischen den beiden Wochentagen.',
    meaningDayOrder: 'Der erste Tag liegt in der Woche vor dem zweiten.',
    meaningRangeHeading: 'Der Datentyp und die Werte, die er fassen kann.',
    meaningRangeTypes: 'Die C-Typen char, int und long; ein int hat hier 16 Bit.',
    meaningRangeTo: 'Von -128 bis 127.',

    tryTitle: 'Zum Ausprobieren',
    tryIntro: 'Jeder Eintrag führt das Programm mit diesen getippten Zeilen aus, wie ein geteilter Link:',
    tryOrdinaryTwo: 'Ein gewöhnlicher Lauf: 5 Fuß 8,5 Zoll und 3 Fuß 7,25 Zoll.',
    tryOrdinaryOne: 'Ein gewöhnlicher Lauf: 5 Fuß 8,5 Zoll.',
    tryFeetFraction:
      '5.5 bei den Fuß: Die Fuß nehmen 5, und das Lesen der Zoll nimmt die übrige .5, ohne zu ' + 'warten.',
    tryComma: '1,5 bei den Zoll: Das Komma beendet die Zahl, und jedes spätere Lesen scheitert an ihm.',
    tryWrap: '70000 Fuß: Ein int hat 16 Bit, und 70000 wird ohne Prüfung zu 4464.',
    tryLetters:
      'Buchstaben: Das Lesen scheitert und speichert nichts, jedes spätere auch, und es erscheinen ' + 'Nullen.',
    tryNegativeInches: '−3 Zoll: Die Zoll behalten ihr eigenes Vorzeichen, so erscheint die Länge als 6\'--3".',
    tryOverflow:
      '3e38 + 3e38 Zoll: Die Summe ist zu groß für eine float-Zahl, und der Fehlerstopp beendet den ' + 'Lauf.',
    tryNearest:
      '217.55 Zoll: Eine float-Zahl hält den nächsten Wert, den sie fassen kann, und der erscheint als '
      + '217.550003.',

    questionTitle: 'Eine Frage',
    predictionLabel:
      'Tippen Sie die Zeile, die das Programm Ihrer Erwartung nach schreibt, und drücken Sie die ' + 'Eingabetaste:',
    questionWaiting: 'Das Ergebnis erscheint, sobald Sie Ihre Zeile getippt und die Eingabetaste gedrückt haben.',
    predictionYours: 'Ihre Erwartung',
    predictionReal: 'Das Programm schrieb',
    predictionSame: 'Genau richtig.',
    predictionDiffers: (count, number) => `${differ(count)} Die erste abweichende Zahl, ${number}, ist unten erklärt.`,
    predictionDiffersText: (count) => differ(count),
    questionMakeTitle: 'Eine Frage stellen',
    questionMakeIntro:
      'Fragen Sie nach dem Lauf auf dem Bildschirm: Der Link spielt seine Zeilen ab und verbirgt '
      + 'das Ergebnis, bis die Lernenden die erwartete Zeile getippt haben.',
    questionFieldLabel: 'Frage',
    questionMakeButton: 'Link der Frage kopieren',
    questionCopied: (link) => `Link der Frage kopiert: ${link}`,

    // Die Erklärung des Laufs. Ein Text des Programms oder der Eingabe
    // steht, wie er war, in geraden Anführungszeichen.
    runTitle: 'Der Lauf erklärt',
    runIntro:
      'Tippen oder klicken Sie auf eine Zahl im Terminal, oder wählen Sie eine unten: Sie wird so erklärt, '
      + 'wie das Programm sie hielt, mit der Anweisung, die sie schrieb, im Quelltext hervorgehoben.',
    typedTitle: 'Welches Lesen was nahm',
    numbersTitle: 'Die geschriebenen Zahlen',
    numbersNone: 'Das Programm hat keine Zahlen geschrieben.',
    traceTitle: 'Jedes Lesen und jede Zahl des Laufs, der Reihe nach',
    theConsole: 'die Konsole',
    theProgram: 'das Programm',
    aRead: 'ein Lesen',
    stopAtEnd: 'am Ende der Eingabe',
    stopAtLineEnd: 'am Zeilenende',
    stopAtBlank: 'bei einem Leerzeichen',
    stopAt: (character) => `bei ${character}`,
    failedAtEnd: 'die Eingabe endete vor einer Zahl',
    failedExponent: 'ein Exponent braucht eine Ziffer nach dem "e"',
    theEndOfInput: 'das Ende der Eingabe',
    cannotBeginInteger: (at) => `${at} kann keine ganze Zahl beginnen`,
    cannotContinueInteger: (at) => `${at} kann keine ganze Zahl fortsetzen`,
    cannotBeginReal: (at) => `${at} kann keine Gleitkommazahl beginnen`,
    cannotContinueReal: (at) => `${at} kann keine Gleitkommazahl fortsetzen`,
    readFailedBefore:
      'speicherte nichts: Der Stream war schon vorher gescheitert, und jedes spätere Lesen speichert ' + 'nichts',
    readTook: (number) => `nahm ${number}`,
    readSkippedTook: (skipped, number) => `übersprang ${skipped}, nahm ${number}`,
    readFailed: (took, reason) =>
      `${took} und scheiterte: ${reason}. Es speicherte nichts, und jedes spätere Lesen `
      + 'speichert nichts: Der Stream bleibt gescheitert',
    readStored: (took, stop, value) => `${took}, hielt ${stop} an, speicherte ${value}`,
    bits: (bits) => `Bits ${bits}`,
    flagDomain: 'eine ungültige Operation (ein NaN)',
    flagDivide: 'eine Division durch null',
    flagOverflow: 'ein Ergebnis jenseits der größten float-Zahl, 3.40282347e+38',
    additionGives: (left, right, result) => `die Addition ${left} + ${right} ergibt ${result}`,
    subtractionGives: (left, right, result) => `die Subtraktion ${left} - ${right} ergibt ${result}`,
    multiplicationGives: (left, right, result) => `die Multiplikation ${left} * ${right} ergibt ${result}`,
    divisionGives: (left, right, result) => `die Division ${left} / ${right} ergibt ${result}`,
    conversionGives: (value, result) => `die double-Zahl ${value} als float gespeichert ergibt ${result}`,
    multiplyAddGives: (product, addend, result) =>
      `die Multiplikation mit Addition ${product} + ${addend} ergibt ${result}`,
    infinity: 'unendlich',
    minusInfinity: '-unendlich',
    raisedAt: (statement, operation) => `Ausgelöst bei ${statement} (${operation}).`,
    foundAt: (statement) =>
      `Die Konsole fand es bei ihrer nächsten Operation gesetzt, ${statement}, und hielt dort `
      + 'an: Nichts nach der Operation wurde geschrieben.',
    raisedByConsole: (statement) => `Ausgelöst bei ${statement}, von der eigenen Arithmetik der Konsole.`,
    errorStopMeans: (meaning) =>
      `Die Meldung bedeutet ${meaning}: Die Konsole prüft die Flags vor jeder Operation, `
      + 'beendet den Lauf mit Status 3 und verwirft die Ausgabe, die noch in ihrem Puffer steht, wie es die alte '
      + 'Laufzeitbibliothek tat.',
    traceWrote: (statement, held) => `${statement}: schrieb ${held}`,
    heldWrote: (statement, text) => `${statement} schrieb ${text}`,
    asHeld: (held) => `${held}, so wie das Programm sie hielt.`,
    programText: (number) =>
      `${number} ist Teil des Programmtextes: Die Anweisung schreibt den Text, wie er dasteht, `
      + 'keinen Wert, den das Programm berechnet hat.',
    theRead: (read) => `Das Lesen ${read}.`,
    theSteps: 'Die Schritte',
    typedFailed: (number, statement) => `${number} → ${statement} (gescheitert)`,
    typedNone: 'kein Lesen nahm etwas davon',
    typedEarlier: (count) =>
      Number(count) === 1
        ? 'Eine Zeile, die davor eingegeben wurde, steht nicht hier.'
        : `${count} Zeilen, die davor eingegeben wurden, stehen nicht hier.`,
    quotedBetween: (count) => `und ${count} weitere Zeichen, dann`,
    writtenBy: (number, statement) => `${number}, geschrieben von ${statement}`,
    neverShown: '(im Puffer gehalten, als der Fehlerstopp ihn verwarf: nie gezeigt)',
    heldInteger: (text, value, bits) => `${text}: die 16-Bit-Ganzzahl ${value} (Bits ${bits})`,
    heldFloat: (text, value, bits) => `${text}: die float-Zahl ${value} (Bits ${bits})`,
    heldFloatExactly: (text, value, bits) => `${text}: die float-Zahl ${value}, genau (Bits ${bits})`,
  };

  // Die Ansicht „Heute“ (today_view.js): derselbe Lauf, wie ein heutiger
  // Compiler das Programm übersetzt, und ein Satz zu jeder Art von Unterschied.
  Object.assign(page.texts.de, {
    todayTitle: 'Heute',
    tryToday: 'Was gibt ein heutiger Compiler aus? Der Lauf öffnet sich mit der Ansicht „Heute“ daneben.',
    todayIntro:
      'Dieselben eingegebenen Zeilen, ausgeführt von dem Programm, wie es ein heutiger Compiler mit der heutigen '
      + 'C++-Bibliothek übersetzt: Die Zeichen, die sich vom Lauf oben unterscheiden, sind markiert.',
    todayWaiting: 'Erscheint, sobald der Lauf oben beendet ist.',
    todayRunning: 'Das heutige Programm läuft …',
    todayFailed: (error) => `Das heutige Programm konnte nicht ausgeführt werden: ${error}.`,
    todayEnded: (status, count) =>
      `Der heutige Lauf endete mit Status ${status}; ${
        Number(count) === 0 ? 'nichts ist anders' : Number(count) === 1 ? 'ein Unterschied' : `${count} Unterschiede`
      }.`,
    todayWhy: 'Warum?',
    todayGuideSection: '#damals-und-heute',
    'today_real-form': (old, today) =>
      `Die Realform schreibt die float-Zahl als ${old}; heute würde \`cout\` ${today} ausgeben, mit sechs `
      + 'signifikanten Stellen.',
    'today_int-width': (old, today) =>
      `Ein int hatte 16 Bit und lief auf ${old} über; ein heutiges int hat 32 Bit und hält ${today}.`,
    'today_int-range': (old, today) =>
      `Das alte Einlesen lässt die Ziffern auf ${old} überlaufen; heute speichert das Einlesen die Grenze von int, `
      + `${today}, und schlägt fehl.`,
    'today_integer-base': (old, today) =>
      `Der alte Eingabestrom liest eine führende 0 als Oktalzahl und 0x als Hexadezimalzahl (${old}); der heutige `
      + `liest nur Dezimalzahlen (${today}).`,
    'today_failed-read': (old, today) =>
      `Ein Stream war schon gescheitert: Wo ein Lauf ${old} zeigt, zeigt der andere ${today}, denn ein gescheitertes `
      + 'Einlesen speichert im alten Stream nichts und im heutigen 0.',
    'today_follow-on': (old, today) => `${old} und ${today} sind aus Zahlen berechnet, die schon verschieden sind.`,
    'today_code-page': (old, today) =>
      `Das alte Programm schreibt den Buchstaben als Byte ${old} der Codepage 437; das heutige schreibt ${today} in `
      + 'UTF-8.',
    'today_error-stop': (status) =>
      `Das alte Programm hält beim Gleitkommafehler an, mit seiner Meldung und Status ${status}; das heutige rechnet `
      + 'mit `inf` weiter und endet mit Status 0.',
    today_unexplained: (old, today) => `Hier unterscheiden sich die Läufe anders: ${old} gegen ${today}.`,
  });

  // A question that asks for today's output (question.js, try.js), and
  // the reads that the two streams made otherwise (today_view.js).
  Object.assign(page.texts.de, {
    questionTodayLabel: 'Nach der heutigen Ausgabe fragen',
    predictionLabelToday:
      'Geben Sie die Zeile ein, die das Programm Ihrer Erwartung nach mit einem heutigen Compiler schreibt, und '
      + 'drücken Sie die Eingabetaste:',
    predictionToday: 'Das heutige Programm schrieb',
    questionTodayFailed:
      'Das heutige Programm konnte nicht ausgeführt werden; Ihre Zeile lässt sich nicht vergleichen.',
    tryAskToday:
      'Eine Frage: Was gibt ein heutiger Compiler aus? Ihre Zeile wird mit dem heutigen Lauf verglichen, danach '
      + 'öffnet sich die Ansicht „Heute“.',
    tryAskTodayQuestion: 'Was schreibt das Programm für diese Länge, wenn ein heutiger Compiler es übersetzt?',
    todayRead: (number, old, today) => `Lesevorgang ${number}: Der alte Eingabestrom ${old}; der heutige ${today}.`,
    todayReadStored: (took, value) => `nahm ${took} und speicherte ${value}`,
    todayReadFailed: (took, at) => (took ? `nahm ${took} und scheiterte an ${at}` : `scheiterte an ${at}`),
    todayReadSkipped: 'speicherte nichts, da er schon im Fehlerzustand war',
    todayReadEnd: 'dem Ende der Eingabe',
  });
}
