/*
 * Rescales a rich-text document in place by the ratio of two zoom percentages: first the default
 * font, then the stretches of text that carry a size of their own. The document's modified flag
 * comes out as it went in.
 */
#include "platform/text_zoom.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

#include <vector>

namespace qo::platform {

void CambiaZoomTesto(QTextEdit& testo, int da, int a) {
  if (da <= 0 || a <= 0 || da == a) return;
  // The cast keeps the fraction: from 100 to 150 gives 1.5, so 12 points become 18.
  const double fattore = double(a) / da;
  QTextDocument* documento = testo.document();
  const bool modificato = documento->isModified();
  QFont base = documento->defaultFont();
  // A font sized in pixels reports -1 here and keeps its size.
  if (base.pointSizeF() > 0) base.setPointSizeF(base.pointSizeF() * fattore);
  documento->setDefaultFont(base);
  // Collect first: changing formats while walking the fragments would split them under the
  // iterator.
  struct Tratto {
    int inizio, fine;
    double punti;
  };
  std::vector<Tratto> tratti;
  for (QTextBlock b = documento->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // Text without its own size reports 0 and follows the default font.
      if (f.charFormat().fontPointSize() > 0)
        tratti.push_back({f.position(), f.position() + f.length(), f.charFormat().fontPointSize()});
    }
  QTextCursor cursore(documento);
  cursore.beginEditBlock();
  for (const Tratto& t : tratti) {
    cursore.setPosition(t.inizio);
    cursore.setPosition(t.fine, QTextCursor::KeepAnchor);
    QTextCharFormat formato;
    formato.setFontPointSize(t.punti * fattore);
    cursore.mergeCharFormat(formato);
  }
  cursore.endEditBlock();
  documento->setModified(modificato);
}

}  // namespace qo::platform
