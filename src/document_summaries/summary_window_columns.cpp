/*
 * Measures cell texts to size grid columns, turns an order text into editor rows and back, and
 * builds a submenu whose items run the caller's commands. The order editor makes a round trip: its
 * rows are filled from the order text, and the numbers in its first column are later collected
 * into a text again. Its widths are recomputed by an event filter that stays installed on its
 * viewport.
 */
#include "document_summaries/summary_window_columns.h"

#include "document_summaries/summary_settings.h"
#include "foundation/windows/grids/cell_layout.h"
#include "platform/grid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMenu>

#include <algorithm>

namespace qo {

namespace {

// Runs an action each time the watched widget changes size.
class AlRidimensionamento : public QObject {
 public:
  AlRidimensionamento(QObject* genitore, std::function<void()> azione)
      : QObject(genitore), azione_(std::move(azione)) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    // The action runs before the widget handles the resize itself; the base call returns false, so
    // the event still reaches it.
    if (evento->type() == QEvent::Resize) azione_();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> azione_;
};

}  // namespace

void AdattaLarghezzeGriglia(platform::Griglia& g, int ultimaRiga, bool intestazione) {
  const QFontMetrics metrica(g.font());
  const int righe = std::min(ultimaRiga, 300);
  for (int c = 0; c < g.columnCount(); ++c) {
    // Row 0 is the header. A 50-pixel header gives 66, a 60-pixel text below raises that to 72,
    // and a 400-pixel one gives 412, cut to 320.
    int larghezza = intestazione ? metrica.horizontalAdvance(g.Cella(c, 0)) + 16 : 20;
    for (int r = 1; r <= righe && r < g.rowCount(); ++r)
      larghezza = std::max(larghezza, metrica.horizontalAdvance(g.Cella(c, r)) + 12);
    g.ImpostaLarghezzaColonna(c, std::min(larghezza, 320));
  }
}

void RiempiEditorOrdineColonne(platform::Griglia& editor, const QStringList& intestazioni,
                               const QString& testo) {
  const int conta = static_cast<int>(intestazioni.size());
  const std::vector<int> numeri = OrdineColonneEditor(testo, conta);
  platform::ModelloGriglia& m = editor.Modello();
  m.ImpostaColonne(2);
  // Keeps one row under the header even with no columns to list.
  m.ImpostaRighe(std::max(conta, 2));
  m.Svuota(0, 0);
  m.ImpostaCella(0, 0, QStringLiteral("N."));
  m.ImpostaCella(1, 0, QStringLiteral("Colonna"));
  for (std::size_t k = 0; k < numeri.size(); ++k) {
    const int riga = static_cast<int>(k) + 1;
    m.ImpostaCella(0, riga, QString::number(numeri[k]));
    // value() yields an empty name for a number outside the list.
    m.ImpostaCella(1, riga, intestazioni.value(numeri[k]));
  }
  if (editor.currentRow() < 1 && conta > 1) editor.setCurrentCell(1, 0);
}

QString TestoEditorOrdineColonne(const platform::Griglia& editor) {
  QStringList numeri;
  // Only the numbers count; the names beside them are not read back.
  for (int r = 1; r < editor.rowCount(); ++r) numeri << editor.Cella(0, r);
  return TestoOrdineColonne(numeri);
}

void AdattaLarghezzeEditorOrdine(platform::Griglia& editor) {
  // The editor owns the filter, so the captured pointer lasts as long as the filter needs it.
  editor.viewport()->installEventFilter(new AlRidimensionamento(&editor, [g = &editor] {
    InizioLarghCol(g->viewport()->width());
    g->ImpostaLarghezzaColonna(0, LarghColFraz(0.12));
    g->ImpostaLarghezzaColonna(1, LarghColResto());
  }));
}

void AggiungiMenuLarghezzeColonne(QMenu* menu, int griglia,
                                  const ComandiLarghezzeColonne& comandi) {
  static const char* const kNomi[3][4] = {
      {"LarghezzaColonne1", "Automatica1", "BloccaeMemorizza1", "Ricalcola1"},
      {"LarghezzaColonne2Reg", "LarghezzaColonneAutomatica2Reg", "BloccaeMemorizza2Reg",
       "Ottimizza1Reg"},
      {"LarghezzaColonneDett", "LarghezzaColonneAutomaticaDett", "BloccaeMemorizzaDett",
       "OttimizzaDett"}};
  // Out-of-range values take the nearest set: -1 uses the first, 5 the last.
  const auto& nomi = kNomi[std::clamp(griglia, 0, 2)];
  QMenu* sotto = menu->addMenu(QStringLiteral("Larghezza Colonne"));
  sotto->setObjectName(QLatin1String(nomi[0]));
  const auto voce = [&](const char* nome, const QString& testo,
                        const std::function<void()>& azione) {
    QAction* a = sotto->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    // The command is copied, so comandi need not outlive this call, but an empty one would throw
    // when triggered.
    QObject::connect(a, &QAction::triggered, menu, [azione] { azione(); });
  };
  voce(nomi[1], QStringLiteral("Automatica"), comandi.automatica);
  voce(nomi[2], QStringLiteral("Blocca e Memorizza"), comandi.bloccaEMemorizza);
  voce(nomi[3], QStringLiteral("Ottimizza solo ora"), comandi.ottimizza);
}

}  // namespace qo
