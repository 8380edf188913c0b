// SPDX-License-Identifier: MIT
// A user's guide in Markdown made a plain HTML page of the site: the parts
// of Markdown that the guides use (headings, paragraphs, lists whose items
// may hold paragraphs and code, code blocks indented by four spaces,
// tables, code spans, strong text, links), every text escaped. Anything
// else stays text.

const escaped = (text) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// A link may lead to a page of the site or to the web, never to a script.
const safeTarget = (target) => /^(https?:\/\/|(?!\/\/)[^:]*$)/i.test(target);

// One line's worth of text: code spans kept aside as they are, the rest
// escaped, then strong text and links, which may hold code spans.
export function inline(text) {
  const codes = [];
  const aside = text.replace(/\0/g, '').replace(/`([^`]*)`/g, (whole, code) => `\0${codes.push(code) - 1}\0`);
  return escaped(aside)
    .replace(/\*\*(.+?)\*\*/g, '<strong>$1</strong>')
    .replace(/\[([^\]]+)\]\(([^)\s]+)\)/g, (whole, label, target) =>
      safeTarget(target) ? `<a href="${target}">${label}</a>` : whole,
    )
    .replace(/\0(\d+)\0/g, (whole, k) => `<code>${escaped(codes[Number(k)])}</code>`);
}

const indentOf = (line) => line.length - line.trimStart().length;
const isBlank = (line) => line.trim() === '';
const isHeading = (line) => /^#{1,6} /.test(line);
const isItem = (line) => /^- /.test(line);
const isTableRow = (line) => line.startsWith('|');
const startsBlock = (line) => isHeading(line) || isItem(line) || isTableRow(line);

const cellsOf = (row) =>
  row
    .trim()
    .replace(/^\|/, '')
    .replace(/\|$/, '')
    .split('|')
    .map((cell) => cell.trim());

// The HTML of the lines, block by block.
export function blocks(lines) {
  const html = [];
  let at = 0;
  while (at < lines.length) {
    const line = lines[at];
    if (isBlank(line)) {
      ++at;
    } else if (isHeading(line)) {
      const level = line.indexOf(' ');
      const title = line.slice(level + 1).trim();
      // An id from the words, so that the page can link to a section (#then-and-now).
      const id = title
        .toLowerCase()
        .replace(/[^a-z0-9äöüß]+/g, '-')
        .replace(/^-|-$/g, '');
      html.push(`<h${level} id="${escaped(id)}">${inline(title)}</h${level}>`);
      ++at;
    } else if (indentOf(line) >= 4) {
      // Blank lines inside the block belong to it, those at its end not.
      const code = [];
      while (at < lines.length && (isBlank(lines[at]) || indentOf(lines[at]) >= 4)) code.push(lines[at++].slice(4));
      while (isBlank(code.at(-1))) code.pop();
      html.push(`<pre><code>${escaped(code.join('\n'))}</code></pre>`);
    } else if (isItem(line)) {
      const items = [];
      while (at < lines.length && isItem(lines[at])) {
        const item = [lines[at++].slice(2)];
        // The item goes on while its lines are indented, a blank line
        // between them included.
        while (at < lines.length) {
          if (indentOf(lines[at]) >= 2 && !isBlank(lines[at])) {
            item.push(lines[at++].slice(2));
          } else if (isBlank(lines[at]) && at + 1 < lines.length && indentOf(lines[at + 1]) >= 2) {
            item.push('');
            ++at;
          } else {
            break;
          }
        }
        while (at < lines.length && isBlank(lines[at]) && isItem(lines[at + 1] ?? '')) ++at;
        const inner = blocks(item);
        // An item of one paragraph is its text alone.
        items.push(inner.length === 1 && inner[0].startsWith('<p>') ? inner[0].slice(3, -4) : inner.join('\n'));
      }
      html.push(`<ul>\n${items.map((item) => `<li>${item}</li>`).join('\n')}\n</ul>`);
    } else if (isTableRow(line)) {
      const rows = [];
      while (at < lines.length && isTableRow(lines[at])) rows.push(cellsOf(lines[at++]));
      const [head, , ...body] = rows;
      const row = (cells, tag) => `<tr>${cells.map((cell) => `<${tag}>${inline(cell)}</${tag}>`).join('')}</tr>`;
      html.push(
        `<table>\n<thead>${row(head, 'th')}</thead>\n<tbody>\n${body
          .map((cells) => row(cells, 'td'))
          .join('\n')}\n</tbody>\n</table>`,
      );
    } else {
      const paragraph = [];
      while (at < lines.length && !isBlank(lines[at]) && !(paragraph.length > 0 && startsBlock(lines[at]))) {
        paragraph.push(lines[at++].trim());
      }
      html.push(`<p>${inline(paragraph.join(' '))}</p>`);
    }
  }
  return html;
}

// The whole page: the guide's first heading as its title, the page's own
// content security policy, the site's style, and a link back to the
// programs in the guide's language.
export function guidePage(markdown, { language, policy, backText }) {
  const lines = markdown.replace(/\r\n/g, '\n').split('\n');
  const title = (lines.find((line) => /^# /.test(line)) ?? '# ').slice(2).trim();
  return `<!DOCTYPE html>
<html lang="${escaped(language)}">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${escaped(policy)}">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escaped(title.replace(/`/g, ''))}</title>
<link rel="icon" href="favicon.svg" type="image/svg+xml">
<link rel="stylesheet" href="style.css">
</head>
<body class="guide">
<nav><a href="index.html?lang=${encodeURIComponent(language)}">${escaped(backText)}</a></nav>
<main>
${blocks(lines).join('\n')}
</main>
</body>
</html>
`;
}
