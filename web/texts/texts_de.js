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
      'zwei eingelesene Längen, addiert von einer Funktion, die eine neue Struktur zurückgibt; erreicht die Summe '
      + 'der Zoll 12, gibt es einmal einen Übertrag von einem Fuß',
    distbuild:
      'eine Längenklasse mit Konstruktoren: eine Länge aus 11 Fuß 6,65 Zoll gebaut, eine eingelesen, die Summe '
      + 'der beiden von einer Elementfunktion gebildet',
    lenshow:
      'zwei eingelesene Längen, von der Anzeigefunktion der Längenstruktur wieder ausgegeben, jede in einer '
      + 'eigenen Zeile',
    distmethods:
      'eine Längenklasse ohne Konstruktoren: eine Länge von einer Elementfunktion gesetzt, eine eingelesen, '
      + 'beide ausgegeben',
    roomsize: 'ein Raum aus zwei Längen, jede in Fuß umgerechnet, und seine Fläche in Quadratfuß',
    itemcopy: 'die Struktur eines Bauteils: initialisiert, ausgegeben, als Ganzes kopiert und wieder ausgegeben',
    itemclass: 'eine Klasse für Bauteile, deren Elementfunktionen die drei Felder setzen und ausgeben',
    weekgap: 'die Wochentage als Aufzählungstyp: der Abstand zweier Tage und ihre Reihenfolge',
    rangechart:
      'eine Tabelle der Datentypen und ihrer Wertebereiche, eingerahmt von Linien aus einem wiederholten Zeichen',
    rulelines: 'drei Linien aus einem wiederholten Zeichen',
  };

  (page.texts ??= {}).de = {
    unknownProgram: (name) => `Es gibt kein Programm namens „${name}“. Wählen Sie eines der zehn:`,
    anotherProgram: 'Ein anderes der zehn Programme',
    terminalInput: (name) => `${name}: Eingabe im Terminal`,
    running: 'läuft',
    waiting: 'wartet auf Eingabe',
    ended: (status) => `beendet mit Status ${status}`,
    failed: (error) => `fehlgeschlagen: ${error}`,
    notLoaded: (error) => `konnte nicht geladen werden: ${error}.`,
    notFromDisk:
      ' Dieser Browser führt es nicht von der Festplatte aus: Starten Sie im Quellbaum scripts/web.sh --serve '
      + 'und öffnen Sie stattdessen http://127.0.0.1:8000/.',
    droppedQueue: (bytes, count) =>
      `Das Terminal nimmt höchstens ${bytes} Bytes an, die eingegeben werden, bevor das Programm sie liest; `
      + `${count} ${characters(count)} verworfen.`,
    droppedLine: (bytes, count) =>
      `Eine Zeile fasst höchstens ${bytes} Bytes, wie in einem echten Terminal; `
      + `${count} ${characters(count)} verworfen.`,
    linkCopied: (link) => `Link kopiert: ${link}`,
    textCopied: 'Der Bildschirminhalt ist als Text kopiert.',
    notCopied: (error, text) => `Das Kopieren ging nicht (${error}). Zum Kopieren von Hand: ${text}`,
    explanationFailed: (error) => `(Die Erklärung konnte nicht erstellt werden: ${error}.)`,
    numberTooLong: (bytes) => `(Ein Text von ${bytes} Bytes ist zu lang für die Erklärung.)`,

    pageTitle: 'Zehn deutsche Konsolenprogramme',
    programTitle: (name) => `${name}: Zehn deutsche Konsolenprogramme`,
    pageIntro:
      'Zehn kleine deutsche Konsolenprogramme, jedes zeigt einen einfachen Datentyp im Einsatz. Jedes gibt seine '
      + 'Zahlen genau so aus wie seine 16-Bit-Vorgänger unter DOS. Wählen Sie ein Programm: Es läuft hier in einem '
      + 'Terminal neben seinem Quelltext. Klicken Sie auf eine Zahl, die es ausgibt, oder tippen Sie sie an, und Sie '
      + 'sehen, wie diese Zahl entstanden ist.',
    languagesLabel: 'Sprache',
    guideLink: 'Handbuch',
    guidePage: 'user-guide.de.html',
    guideBack: 'Zurück zu den zehn Programmen',
    manifestFile: 'manifest.de.webmanifest',
    appShortName: 'Konsolenprogramme',
    programsLabel: 'Programme',
    allPrograms: 'Die zehn Programme',
    programDescription: (name, english) => descriptions[name] ?? english,

    endInputButton: 'Eingabe beenden (Strg-D)',
    runAgainButton: 'Noch einmal starten',
    copyLinkButton: 'Link zu diesem Lauf kopieren',
    copyTextButton: 'Text kopieren',
    keysHint:
      'Die Eingabetaste gibt dem Programm eine Zeile. Mit Pfeil links, Pfeil rechts, Pos1 und Ende bewegen Sie den '
      + 'Cursor in der Zeile; die Rücktaste und Entf löschen, Strg-U löscht die ganze Zeile, Pfeil hoch und Pfeil '
      + 'runter holen frühere Zeilen zurück. Strg-D (oder Strg-Z, oder die Schaltfläche) beendet die Eingabe. Mit '
      + 'Tab verlassen Sie das Terminal; mit Umschalt-Tab, einem Klick oder durch Antippen kommen Sie zurück.',

    heldPanelLabel: 'Die erklärte Zahl',

    explainTitle: 'Woher diese Zahl kommt',
    explainIntro:
      'Geben Sie eine Zahl ein, oder tippen Sie eine Zahl in der Ausgabe des Terminals an. Dann erscheint hier, was '
      + '`realform` über sie schreibt: in welchen Schritten die Programme sie ausgeben.',
    explainNumberLabel: 'Zahl',
    explainIntegerLabel: 'als ganze Zahl lesen',

    sourceTitle: 'Quelltext',
    sourceFilesLabel: 'Quelldateien',
    consoleTitle: '`cout` und `cin` auf dieser Seite',
    consoleNote:
      '`cout` und `cin` sind hier nicht die Streams der C++-Bibliothek, sondern die der Konsolenschicht '
      + '(`console/console.h`), die alle zehn Programme gemeinsam nutzen. `cout <<` gibt Texte und Zahlen so aus, '
      + 'wie es die alten Programme taten: eine float-Zahl in der alten Ausgabeform mit sechs Nachkommastellen, '
      + 'berechnet aus ihrem gespeicherten Wert, so dass 217.55 als 217.550003 erscheint. `cin >>` liest eine Zahl '
      + 'nach den alten Leseregeln. Ein `int` ist hier 16 Bit breit, wie damals.',

    glossaryTitle: 'Was die Texte bedeuten',
    glossaryNone: 'Dieses Programm gibt keinen deutschen Text aus, nur Linien aus einem wiederholten Zeichen.',
    meaningFeetPrompt:
      'Geben Sie die Fuß-Angabe ein („Feet“ ist englisch für Fuß): die ganzen Fuß der Länge, gelesen als ganze Zahl.',
    meaningInchPrompt:
      'Geben Sie die Zoll-Angabe ein („Inch“ ist englisch für Zoll): den Rest der Länge, gelesen als Zahl mit '
      + 'Dezimalpunkt, nicht mit Komma.',
    meaningLength:
      "Eine Länge von 5 Fuß und 8,5 Zoll: erst die Fuß-Angabe, dann '- und die Zoll-Angabe mit ihrem eigenen "
      + 'Vorzeichen.',
    meaningSum:
      'Die erste Länge plus die zweite ergibt die dritte; erreicht die Summe der Zoll 12, gibt es einmal einen '
      + 'Übertrag von einem Fuß.',
    meaningDistbuildLengths:
      'dist1 ist die eingelesene Länge, dist2 die aus 11 Fuß 6,65 Zoll gebaute, dist3 die Summe der beiden.',
    meaningDistmethodsLengths: 'dist1 ist die Länge, die das Programm selbst setzt, dist2 die eingelesene.',
    meaningLenshowLengths: 'd1 und d2 sind die beiden eingelesenen Längen.',
    meaningErrorStop:
      'Der Gleitkomma-Fehlerabbruch: Die Summe ist zu groß für eine float-Zahl, darum bricht das Programm hier mit '
      + 'Status 3 ab.',
    meaningRoomArea: 'Die Fläche des Esszimmers beträgt … Quadratfuß (das Programm schreibt „ss“ statt „ß“).',
    meaningPart: 'Modellnummer …, Teilenummer …, Preis in D-Mark (der deutschen Währung vor dem Euro) ….',
    meaningDayDifference: 'So viele Tage liegen zwischen den beiden Wochentagen.',
    meaningDayOrder: 'Der erste Tag liegt in der Woche vor dem zweiten.',
    meaningRangeHeading: 'Der Datentyp und sein Wertebereich.',
    meaningRangeTypes: 'Die C-Typen char, int und long; ein int hat hier 16 Bit.',
    meaningRangeTo: 'Von -128 bis 127.',

    tryTitle: 'Zum Ausprobieren',
    tryIntro: 'Jeder Eintrag startet das Programm mit diesen Eingabezeilen, so wie ein geteilter Link:',
    tryOrdinaryTwo: 'Ein gewöhnlicher Lauf: 5 Fuß 8,5 Zoll und 3 Fuß 7,25 Zoll.',
    tryOrdinaryOne: 'Ein gewöhnlicher Lauf: 5 Fuß 8,5 Zoll.',
    tryFeetFraction:
      '5.5 als Fuß-Angabe: Der erste Lesevorgang nimmt die 5, und der Lesevorgang der Zoll-Angabe nimmt die übrige '
      + '.5, ohne auf eine Eingabe zu warten.',
    tryComma: '1,5 als Zoll-Angabe: Das Komma beendet die Zahl, und an ihm scheitert jeder spätere Lesevorgang.',
    tryWrap: '70000 Fuß: Ein int hat hier 16 Bit, und aus 70000 wird ohne jede Prüfung 4464.',
    tryLetters:
      'Buchstaben: Der Lesevorgang scheitert und speichert nichts, jeder spätere ebenso, und es erscheinen Nullen.',
    tryNegativeInches: '−3 Zoll: Die Zoll-Angabe behält ihr eigenes Vorzeichen, darum erscheint die Länge als 6\'--3".',
    tryOverflow: '3e38 + 3e38 Zoll: Die Summe ist zu groß für eine float-Zahl, und der Fehlerabbruch beendet den Lauf.',
    tryNearest:
      '217.55 Zoll: Gespeichert wird der nächstgelegene float-Wert, und der erscheint in der Ausgabe als 217.550003.',

    questionTitle: 'Eine Frage',
    predictionLabel:
      'Geben Sie die Zeile ein, die das Programm Ihrer Meinung nach ausgibt, und drücken Sie die Eingabetaste:',
    questionWaiting: 'Das Ergebnis erscheint, sobald Sie Ihre Zeile eingegeben und die Eingabetaste gedrückt haben.',
    predictionYours: 'Ihre Erwartung',
    predictionReal: 'Das Programm gab aus',
    predictionSame: 'Genau richtig.',
    predictionDiffers: (count, number) =>
      `${differ(count)} Die erste Zahl, die abweicht, ist ${number}. Woher sie kommt, zeigt jetzt ihre Erklärung.`,
    predictionDiffersText: (count) => differ(count),
    questionMakeTitle: 'Eine Frage stellen',
    questionMakeIntro:
      'Fragen Sie nach dem Lauf, der gerade im Terminal steht: Der Link spielt seine Eingabezeilen ab und zeigt das '
      + 'Ergebnis erst, wenn die Lernenden die erwartete Zeile eingegeben haben.',
    questionFieldLabel: 'Frage',
    questionMakeButton: 'Link der Frage kopieren',
    questionCopied: (link) => `Link der Frage kopiert: ${link}`,

    // Die Erklärung des Laufs. Ein Text des Programms oder der Eingabe
    // steht, wie er war, in geraden Anführungszeichen.
    runTitle: 'So lief das Programm',
    runIntro:
      'Klicken Sie auf eine Zahl im Terminal, tippen Sie sie an oder wählen Sie unten eine aus: Sie sehen dann, '
      + 'welcher Wert gespeichert war, und im Quelltext ist die Anweisung hervorgehoben, die die Zahl ausgab.',
    typedTitle: 'Welcher Lesevorgang welchen Teil der Eingabe nahm',
    numbersTitle: 'Die ausgegebenen Zahlen',
    numbersNone: 'Das Programm hat keine Zahlen ausgegeben.',
    traceTitle: 'Jeder Lesevorgang und jede ausgegebene Zahl, der Reihe nach',
    theConsole: 'die Konsole',
    theProgram: 'das Programm',
    aRead: 'ein Lesevorgang',
    stopAtEnd: 'am Ende der Eingabe',
    stopAtLineEnd: 'am Zeilenende',
    stopAtBlank: 'bei einem Leerzeichen',
    stopAt: (character) => `bei ${character}`,
    failedAtEnd: 'die Eingabe endete vor einer Zahl',
    failedExponent: 'nach dem "e" eines Exponenten muss eine Ziffer folgen',
    cannotBeginInteger: (at) => `eine ganze Zahl kann nicht mit ${at} beginnen`,
    cannotContinueInteger: (at) => `${at} gehört nicht mehr zur ganzen Zahl`,
    cannotBeginReal: (at) => `eine Gleitkommazahl kann nicht mit ${at} beginnen`,
    cannotContinueReal: (at) => `${at} gehört nicht mehr zur Gleitkommazahl`,
    readFailedBefore:
      'speicherte nichts: Der Eingabestrom ist schon im Fehlerzustand, und kein weiterer Lesevorgang speichert '
      + 'etwas',
    readTook: (number) => `nahm ${number}`,
    readSkippedTook: (skipped, number) => `übersprang ${skipped}, nahm ${number}`,
    readFailed: (took, reason) =>
      `${took} und scheiterte: ${reason}. Gespeichert wird nichts, auch von keinem weiteren Lesevorgang: Der `
      + 'Eingabestrom bleibt im Fehlerzustand',
    readStored: (took, stop, value) => `${took}, hielt ${stop} an und speicherte ${value}`,
    bits: (bits) => `Bits ${bits}`,
    flagDomain: 'Eine Operation war ungültig (ihr Ergebnis ist ein NaN)',
    flagDivide: 'Eine Zahl wurde durch null geteilt',
    flagOverflow: 'Ein Ergebnis ist größer als die größte float-Zahl, 3.40282347e+38',
    additionGives: (left, right, result) => `die Addition ${left} + ${right} ergibt ${result}`,
    subtractionGives: (left, right, result) => `die Subtraktion ${left} - ${right} ergibt ${result}`,
    multiplicationGives: (left, right, result) => `die Multiplikation ${left} * ${right} ergibt ${result}`,
    divisionGives: (left, right, result) => `die Division ${left} / ${right} ergibt ${result}`,
    conversionGives: (value, result) => `die double-Zahl ${value}, als float gespeichert, ergibt ${result}`,
    multiplyAddGives: (product, addend, result) =>
      `die Multiplikation mit Addition ${product} + ${addend} ergibt ${result}`,
    infinity: 'unendlich',
    minusInfinity: '-unendlich',
    raisedAt: (statement, operation) => `Ausgelöst wurde der Fehler bei ${statement} (${operation}).`,
    foundAt: (statement) =>
      statement
        ? `Die Konsole bemerkte den Fehler erst bei ihrer nächsten Operation (${statement}) und brach dort ab: `
          + 'Nichts nach dieser Operation wurde ausgegeben.'
        : 'Die Konsole bemerkte den Fehler erst bei ihrer nächsten Operation und brach dort ab: Nichts nach dieser '
          + 'Operation wurde ausgegeben.',
    raisedByConsole: (statement) =>
      `Ausgelöst wurde der Fehler von der eigenen Arithmetik der Konsole, bei ${statement}.`,
    errorStopMeans: (meaning) =>
      `Die Meldung besagt: ${meaning}. Die Konsole prüft vor jeder Operation die Flags; ist eines gesetzt, beendet `
      + 'sie den Lauf mit Status 3 und verwirft die Ausgabe, die noch in ihrem Puffer steht, so wie es die alte '
      + 'Laufzeitbibliothek tat.',
    traceWrote: (statement, held) => `${statement}: schrieb ${held}`,
    heldWrote: (statement, text) => `${statement} schrieb ${text}`,
    asHeld: (held) => `Ausgegeben: ${held}.`,
    programText: (number) =>
      `${number} gehört zum Text des Programms: Die Anweisung gibt den Text so aus, wie er im Quelltext steht; `
      + 'es ist kein Wert, den das Programm berechnet hat.',
    theRead: (read) => `Der Lesevorgang ${read}.`,
    theSteps: 'Die Schritte',
    typedFailed: (number, statement) => `${number} → ${statement} (gescheitert)`,
    typedNone: 'kein Lesevorgang nahm etwas davon',
    typedEarlier: (count) =>
      Number(count) === 1
        ? 'Eine Zeile, die davor eingegeben wurde, steht nicht hier.'
        : `${count} Zeilen, die davor eingegeben wurden, stehen nicht hier.`,
    quotedBetween: (count) => `und ${count} weitere Zeichen, dann`,
    writtenBy: (number, statement) => `${number}, geschrieben von ${statement}`,
    neverShown: '(noch im Puffer, als der Fehlerabbruch ihn verwarf: nie angezeigt)',
    heldInteger: (text, value) => `${text}, gespeichert ist die 16-Bit-Ganzzahl ${value}`,
    heldFloat: (text, value) => `${text}, gespeichert ist die float-Zahl ${value}`,
    heldFloatExactly: (text, value) => `${text}, gespeichert ist genau die float-Zahl ${value}`,

    // Die Bits nur auf Wunsch, ein Lesevorgang, der nichts nahm, und die
    // Stellen, an denen der Fehler ohne Anweisung des Programms entstand.
    introSummary: 'Über diese Programme',
    showBitsLabel: 'Bits zeigen',
    nothingTaken: 'nichts',
    typedNothing: (statement) => `${statement} nahm nichts (gescheitert)`,
    endedInNumber: 'die Eingabe endete mitten in der Zahl',
    raisedInConsole: (operation) => `Ausgelöst wurde der Fehler in der Konsole selbst (${operation}).`,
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
      `Die Ausgabeform schreibt den float-Wert mit sechs Dezimalstellen: ${old}; heute würde \`cout\` ${today} `
      + 'ausgeben, mit sechs gültigen Ziffern.',
    'today_int-width': (old, today) =>
      `Ein int hatte damals 16 Bit, die Zahl lief über und wurde zu ${old}; ein heutiges int hat 32 Bit und `
      + `speichert ${today}.`,
    'today_int-range': (old, today) =>
      `Der alte Lesevorgang lässt die Ziffern überlaufen, bis ${old} übrig bleibt; heute speichert der `
      + `Lesevorgang den größten int-Wert, ${today}, und der Eingabestrom geht in den Fehlerzustand.`,
    'today_integer-base': (old, today) =>
      `Der alte Eingabestrom liest eine führende 0 als Oktalzahl und 0x als Hexadezimalzahl (${old}); der heutige `
      + `liest nur Dezimalzahlen (${today}).`,
    'today_failed-read': (old, today) =>
      `Ein Eingabestrom ist hier schon im Fehlerzustand: Wo der alte Lauf ${old} zeigt, zeigt der heutige ${today}. `
      + 'Ein gescheiterter Lesevorgang speichert im alten Eingabestrom nichts, im heutigen 0.',
    'today_follow-on': (old, today) =>
      `${old} und ${today} sind aus Zahlen berechnet, die sich schon vorher unterscheiden.`,
    'today_code-page': (old, today) =>
      `Das alte Programm schreibt den Buchstaben als Byte ${old} der Codepage 437; das heutige schreibt ${today} in `
      + 'UTF-8.',
    'today_error-stop': (status) =>
      `Das alte Programm bricht beim Gleitkommafehler ab, mit seiner Meldung und Status ${status}; das heutige `
      + 'rechnet mit `inf` (unendlich) weiter und endet mit Status 0.',
    today_unexplained: (old, today) =>
      `Hier unterscheiden sich die beiden Läufe auf andere Weise: ${old} gegenüber ${today}.`,
  });

  // Das Arbeitsblatt: im Fragenbereich zusammengestellt, Frage für Frage
  // bearbeitet, und seine Zusammenfassung zum Abgeben.
  Object.assign(page.texts.de, {
    sheetTitle: 'Arbeitsblatt',
    sheetProgress: (at, count) => `Frage ${at} von ${count}`,
    sheetNext: 'Nächste Frage',
    sheetToSummary: 'Zur Zusammenfassung',
    sheetRestartButton: 'Noch einmal von vorn',
    sheetNotKept:
      'Dieser Browser speichert nichts auf dem Gerät: Die Antworten bleiben nur erhalten, solange diese Seite offen ist.',
    sheetOpenLabel: 'Arbeitsblatt-Datei öffnen:',
    sheetMalformed:
      'Dieses Arbeitsblatt lässt sich nicht lesen: Sein Link oder seine Datei ist beschädigt oder unvollständig.',
    sheetTooLong: 'Dieses Arbeitsblatt ist länger, als die Seite annimmt, und wird nicht geöffnet.',
    sheetEmpty: 'Dieses Arbeitsblatt enthält keine Fragen.',
    sheetMakeTitle: 'Ein Arbeitsblatt mit mehreren Fragen',
    sheetMakeIntro:
      'Fügen Sie die Frage oben dem Arbeitsblatt hinzu, wechseln Sie dann zu einem anderen Lauf oder Programm und '
      + 'fügen Sie die nächste hinzu. Die Schülerinnen und Schüler beantworten sie der Reihe nach und geben eine '
      + 'Zusammenfassung ab; nichts wird irgendwohin gesendet.',
    sheetAddButton: 'Zum Arbeitsblatt hinzufügen',
    sheetEmptyList: 'Das Arbeitsblatt enthält noch keine Fragen.',
    sheetLinkButton: 'Link des Arbeitsblatts kopieren',
    sheetFileButton: 'Arbeitsblatt als Datei speichern',
    sheetUp: 'Nach oben',
    sheetDown: 'Nach unten',
    sheetRemove: 'Entfernen',
    sheetUpLabel: (at) => `Frage ${at} nach oben schieben`,
    sheetDownLabel: (at) => `Frage ${at} nach unten schieben`,
    sheetRemoveLabel: (at) => `Frage ${at} entfernen`,
    sheetNoQuestion: 'Geben Sie zuerst die Frage in das Feld oben ein.',
    sheetFull: (most) => `Ein Arbeitsblatt fasst höchstens ${most} Fragen.`,
    sheetInputTooLong: (most) =>
      `Eine Frage eines Arbeitsblatts nimmt höchstens ${most} Zeichen an eingegebenen Zeilen.`,
    sheetAdded: (count) => `Hinzugefügt: Das Arbeitsblatt hat ${count} ${count === 1 ? 'Frage' : 'Fragen'}.`,
    sheetDraftNotKept:
      'Dieser Browser speichert nichts auf dem Gerät: Das Arbeitsblatt geht verloren, wenn Sie diese Seite verlassen.',
    sheetLinkTooLong: (length, most) =>
      `Der Link wäre ${length} Bytes lang, mehr als die ${most}, die ein Link sicher trägt: `
      + 'Speichern Sie das Arbeitsblatt als Datei und geben Sie diese aus.',
    sheetLinkCopied: (link) => `Link des Arbeitsblatts kopiert: ${link}`,
    sheetFileName: 'arbeitsblatt.json',
    sheetFileSaved: (name) =>
      `Als ${name} gespeichert: Die Schülerinnen und Schüler öffnen die Datei auf der Startseite mit `
      + '„Arbeitsblatt-Datei öffnen“.',
    sheetSummaryTitle: 'Arbeitsblatt: Zusammenfassung',
    sheetCounts: (count, right) => `${count} ${count === 1 ? 'Frage' : 'Fragen'}, davon ${right} richtig beantwortet.`,
    sheetOpenCount: (open) => `${open} nicht beantwortet.`,
    sheetQuestionNumber: (at) => `Frage ${at}`,
    sheetRunOf: (program, typed) => `Programm ${program}, eingegebene Zeilen: ${typed}`,
    sheetNothingTyped: 'keine',
    sheetNotAnswered: 'Nicht beantwortet.',
    sheetPrediction: 'Ihre Vorhersage',
    sheetPrinted: 'Das Programm schrieb',
    sheetLineRight: 'richtig',
    sheetLineWrong: 'nicht richtig',
    sheetRight: 'Richtig: Die Zeile ist genau wie vorhergesagt.',
    sheetDiffersText: (count) =>
      `Nicht richtig: ${count} ${count === 1 ? 'Zeichen weicht' : 'Zeichen weichen'} ab, im Text, nicht in einer Zahl.`,
    sheetDiffersNumber: (count, number, explained) =>
      `Nicht richtig: ${count} ${count === 1 ? 'Zeichen weicht' : 'Zeichen weichen'} ab; `
      + `die erste abweichende Zahl ist ${number}.${explained ? ` ${explained}` : ''}`,
    sheetCopyButton: 'Zusammenfassung kopieren',
    sheetPrintButton: 'Drucken',
    sheetBackButton: 'Zurück zu den Fragen',
    sheetCopied: 'Die Zusammenfassung ist als Text kopiert.',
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
