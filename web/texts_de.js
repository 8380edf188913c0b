// SPDX-License-Identifier: MIT
// The page's own texts in German, keyed by the ids of texts_en.js, and the
// programs' descriptions (in English the list of programs gives them). The
// key names are those printed on German keyboards: Strg, Umschalt, Pos1,
// Ende, Entf.
'use strict';

(globalThis.demoPage ??= {}).texts ??= {};
globalThis.demoPage.texts.de = {
  'page.title': 'Zehn deutsche Konsolenprogramme',
  'page.programTitle': '{name}: Zehn deutsche Konsolenprogramme',
  'page.intro': 'Zehn kleine deutsche Konsolenprogramme, jedes zeigt einen einfachen Datentyp bei der Arbeit, und '
    + 'jedes schreibt seine Zahlen genau so wie seine 16-Bit-Vorgänger unter DOS. Wählen Sie eines, um es hier in '
    + 'einem Terminal neben seinem Quelltext laufen zu lassen, und tippen Sie auf eine Zahl, die es schreibt, um zu '
    + 'sehen, wie diese Zahl entstand.',
  'page.noScript': 'Diese Seite führt die Programme mit JavaScript aus, und JavaScript ist hier ausgeschaltet.',
  'page.languages': 'Sprache',

  'picker.label': 'Programme',
  'picker.all': 'Die zehn Programme',
  'picker.another': 'Ein anderes der zehn Programme',
  'picker.unknown': 'Es gibt kein Programm namens „{name}“. Wählen Sie eines der zehn:',

  'run.terminalInput': '{name}: Eingabe des Terminals',
  'run.endInput': 'Eingabe beenden (Strg-D)',
  'run.again': 'Noch einmal ausführen',
  'run.copyLink': 'Link zu diesem Lauf kopieren',
  'run.copyText': 'Text kopieren',
  'run.linkCopied': 'Link kopiert: {link}',
  'run.textCopied': 'Der Bildschirm ist als Text kopiert.',
  'run.copyFailed': 'Kopieren ging nicht ({reason}); hier zum Kopieren von Hand: {text}',
  'run.keys': 'Die Eingabetaste übergibt dem Programm eine Zeile. Pfeil links, Pfeil rechts, Pos1 und Ende bewegen '
    + 'den Cursor in der Zeile, die Rücktaste und Entf löschen, Strg-U löscht die Zeile, Pfeil hoch und Pfeil runter '
    + 'holen frühere Zeilen zurück. Strg-D (oder Strg-Z, oder die Schaltfläche) beendet die Eingabe. Tab verlässt '
    + 'das Terminal; Umschalt-Tab, ein Klick oder Antippen führt zurück.',
  'run.dropped.one': 'Das Terminal hält höchstens {bytes} Bytes vor, die dem Programm vorausgetippt sind; '
    + '{count} Zeichen wurde verworfen.',
  'run.dropped.other': 'Das Terminal hält höchstens {bytes} Bytes vor, die dem Programm vorausgetippt sind; '
    + '{count} Zeichen wurden verworfen.',

  'status.running': 'läuft',
  'status.waiting': 'wartet auf Eingabe',
  'status.ended': 'beendet mit Status {status}',
  'status.failed': 'fehlgeschlagen: {reason}',
  'status.notLoaded': 'konnte nicht geladen werden: {reason}.',
  'status.notLoadedFromDisk': 'konnte nicht geladen werden: {reason}. Dieser Browser führt es nicht von der '
    + 'Festplatte aus: Starten Sie scripts/web.sh --serve im Quellbaum und öffnen Sie stattdessen '
    + 'http://127.0.0.1:8000/.',

  'explain.title': 'Eine Zahl erklärt',
  'explain.intro': 'Tippen Sie eine Zahl ein oder tippen Sie auf eine in der Ausgabe des Terminals: Das sind die '
    + 'Zeilen, die `realform` für sie schreibt, die Schritte, in denen die Programme sie schreiben.',
  'explain.number': 'Zahl',
  'explain.integer': 'als ganze Zahl gelesen',
  'explain.notLoaded': '(Die Erklärung konnte nicht geladen werden: {reason}.)',

  'source.title': 'Quelltext',
  'source.files': 'Quelldateien',
  'source.consoleTitle': '`cout` und `cin` hier',
  'source.console': '`cout` und `cin` sind nicht die Streams der C++-Bibliothek, sondern die eigenen der '
    + 'Konsolenschicht (`console/console.h`), die alle zehn Programme teilen: `cout <<` schreibt Texte und Zahlen '
    + 'in den Formen, die die alten Programme schrieben (eine float-Zahl in der alten Realform mit sechs '
    + 'Nachkommastellen, aus ihrem genauen Wert berechnet, so dass 217.55 als 217.550003 erscheint), und `cin >>` '
    + 'liest eine Zahl nach den alten Leseregeln. Ein `int` ist hier 16 Bit breit, wie damals.',

  'glossary.title': 'Was die Texte bedeuten',
  'glossary.none': 'Dieses Programm schreibt keinen deutschen Text, nur Linien aus einem wiederholten Zeichen.',
  'glossary.feetPrompt': 'Tippen Sie die ganzen Fuß (Feet) der Länge ein; gelesen wird eine ganze Zahl.',
  'glossary.inchPrompt': 'Tippen Sie die restlichen Zoll (Inch) der Länge ein; gelesen wird eine Zahl mit '
    + 'Dezimalpunkt, nicht mit Komma.',
  'glossary.length': 'Eine Länge von 5 Fuß und 8,5 Zoll: erst die Fuß, dann \'- und die Zoll mit ihrem eigenen '
    + 'Vorzeichen.',
  'glossary.sum': 'Die erste Länge plus die zweite ergibt die dritte; je 12 Zoll werden zu einem Fuß übertragen.',
  'glossary.distbuildLengths': 'dist1 ist die eingelesene Länge, dist2 die aus 11 Fuß 6,65 Zoll gebaute, dist3 '
    + 'ihre Summe.',
  'glossary.distmethodsLengths': 'dist1 ist die Länge, die das Programm selbst setzt, dist2 die eingelesene.',
  'glossary.lenshowLengths': 'd1 und d2 sind die beiden eingelesenen Längen.',
  'glossary.errorStop': 'Der Fehlerstopp: Die Summe ist zu groß für eine float-Zahl, darum endet das Programm hier '
    + 'mit Status 3.',
  'glossary.roomArea': 'Die Fläche des Esszimmers beträgt … Quadratfuß (das Programm schreibt „ss“).',
  'glossary.part': 'Modellnummer …, Teilenummer …, Preis in D-Mark (der deutschen Währung vor dem Euro) ….',
  'glossary.dayDifference': 'So viele Tage liegen zwischen den beiden Wochentagen.',
  'glossary.dayOrder': 'Der erste Tag liegt in der Woche vor dem zweiten.',
  'glossary.rangeHeading': 'Der Datentyp und die Werte, die er fassen kann.',
  'glossary.rangeTypes': 'Die C-Typen char, int und long; ein int hat hier 16 Bit.',
  'glossary.rangeTo': 'Von -128 bis 127.',

  'try.title': 'Zum Ausprobieren',
  'try.intro': 'Jeder Eintrag führt das Programm mit diesen getippten Zeilen aus, wie ein geteilter Link:',
  'try.ordinaryTwo': 'Ein gewöhnlicher Lauf: 5 Fuß 8,5 Zoll und 3 Fuß 7,25 Zoll.',
  'try.ordinaryOne': 'Ein gewöhnlicher Lauf: 5 Fuß 8,5 Zoll.',
  'try.feetFraction': '5.5 bei den Fuß: Die Fuß nehmen 5, und das Lesen der Zoll nimmt die übrige .5, ohne zu '
    + 'warten.',
  'try.comma': '1,5 bei den Zoll: Das Komma beendet die Zahl, und jedes spätere Lesen scheitert an ihm.',
  'try.wrap': '70000 Fuß: Ein int hat 16 Bit, und 70000 wird ohne Prüfung zu 4464.',
  'try.letters': 'Buchstaben: Das Lesen scheitert und speichert nichts, jedes spätere auch, und es erscheinen Nullen.',
  'try.negativeInches': '−3 Zoll: Die Zoll behalten ihr eigenes Vorzeichen, so erscheint die Länge als 6\'--3".',
  'try.overflow': '3e38 + 3e38 Zoll: Die Summe ist zu groß für eine float-Zahl, und der Fehlerstopp beendet den Lauf.',
  'try.nearest': '217.55 Zoll: Eine float-Zahl hält den nächsten Wert, den sie fassen kann, und der erscheint als '
    + '217.550003.',

  'question.title': 'Eine Frage',
  'question.prediction': 'Tippen Sie die Zeile, die das Programm Ihrer Erwartung nach schreibt, und drücken Sie die '
    + 'Eingabetaste:',
  'question.waiting': 'Das Ergebnis erscheint, sobald Sie Ihre Zeile getippt und die Eingabetaste gedrückt haben.',
  'question.yours': 'Ihre Erwartung',
  'question.real': 'Das Programm schrieb',
  'question.same': 'Genau richtig.',
  'question.differs.one': '{count} Zeichen weicht ab. Die erste abweichende Zahl, {number}, ist unten erklärt.',
  'question.differs.other': '{count} Zeichen weichen ab. Die erste abweichende Zahl, {number}, ist unten erklärt.',
  'question.differsText.one': '{count} Zeichen weicht ab.',
  'question.differsText.other': '{count} Zeichen weichen ab.',
  'question.make': 'Eine Frage stellen',
  'question.makeIntro': 'Fragen Sie nach dem Lauf auf dem Bildschirm: Der Link spielt seine Zeilen ab und verbirgt '
    + 'das Ergebnis, bis die Lernenden die erwartete Zeile getippt haben.',
  'question.text': 'Frage',
  'question.makeButton': 'Link der Frage kopieren',
  'question.copied': 'Link der Frage kopiert: {link}',

  'program.distsum': 'zwei Längen eingelesen und von einer Funktion addiert, die einen neuen Datensatz zurückgibt; '
    + 'je 12 Zoll ergeben einen Fuß',
  'program.distbuild': 'eine Längenklasse mit Konstruktoren: eine Länge aus 11 Fuß 6,65 Zoll gebaut, eine '
    + 'eingelesen, ihre Summe von einer Elementfunktion gebildet',
  'program.lenshow': 'zwei Längen eingelesen und von der Anzeigefunktion des Längendatensatzes wieder gezeigt, jede '
    + 'in einer eigenen Zeile',
  'program.distmethods': 'eine Längenklasse ohne Konstruktoren: eine Länge von einer Elementfunktion gesetzt, eine '
    + 'eingelesen, beide gezeigt',
  'program.roomsize': 'ein Raum aus zwei Längen, jede in Fuß umgerechnet, und seine Fläche in Quadratfuß',
  'program.itemcopy': 'ein Datensatz eines Teils initialisiert, geschrieben, als Ganzes kopiert und wieder '
    + 'geschrieben',
  'program.itemclass': 'eine Teileklasse, deren Elementfunktionen ihre drei Felder setzen und zeigen',
  'program.weekgap': 'die Wochentage als Aufzählung: der Abstand zweier Tage und ihre Reihenfolge',
  'program.rangechart': 'eine Tabelle der Datentypen und ihrer Wertebereiche, von Linien aus einem wiederholten '
    + 'Zeichen eingerahmt',
  'program.rulelines': 'drei Linien aus wiederholten Zeichen',
};
