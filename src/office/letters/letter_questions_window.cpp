/*
 * Lets the person answer a letter model's extra questions in a two-column grid. Riempi copies the
 * shared lists DomandeLettere and RisposteLettere into the grid and must run before the window is
 * shown. The buttons then work on the grid cells alone. Once the window is accepted,
 * ChiediDomandeAggiuntive writes the answers back to RisposteLettere, so leaving it any other way
 * keeps the old ones.
 */
#include "office/letters/letter_questions_window.h"

#include "office/letters/letter_merge.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/table_window.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace qo {

namespace {
constexpr int AltezzaProgettoDomande = 520;
constexpr int AltezzaGrigliaDomande = 440;
}  // namespace

int AltezzaFinestraDomande(int altezzaProgetto, int altezzaGriglia, int ultimaDomanda,
                           int altezzaSchermo) {
  // With the design heights 520 and 440 and 5 as the last question, this gives 520 + 110 - 440 +
  // 26 = 216. With no question it gives 106, which is raised to 132.
  const int altezza = altezzaProgetto + 22 * ultimaDomanda - altezzaGriglia + 26;
  // The inner max keeps the upper bound from falling below 132 on a very low screen, because
  // std::clamp needs its bounds in order.
  return std::clamp(altezza, 132, std::max(132, altezzaSchermo - 60));
}

TFormWriDomande::TFormWriDomande(QWidget* genitore)
    : FinestraModale(genitore, "FormWriDomande",
                     QStringLiteral("Richieste aggiuntive per la compilazione dei documenti")) {
  // Row 0 carries the headings, so grid row i lines up with entry i of the question and answer
  // lists.
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 2, NumDomandeLettere + 1, 1, 0);
  StringGrid1->ImpostaCella(0, 0, QStringLiteral("Richiesta"));
  StringGrid1->ImpostaCella(1, 0, QStringLiteral("Dato"));
  StringGrid1->ImpostaModifica(true);
  StringGrid1->ImpostaLarghezzaColonna(0, 300);
  StringGrid1->ImpostaLarghezzaColonna(1, 300);
  auto* ok = platform::CreaControllo<QPushButton>(this, "BitBtnOk", QStringLiteral("OK"));
  auto* svuota =
      platform::CreaControllo<QPushButton>(this, "BitBtnSvuota", QStringLiteral("Svuota"));
  auto* dati = platform::CreaControllo<QPushButton>(this, "BitBtnDati", QStringLiteral("Dati"));
  connect(ok, &QPushButton::clicked, this, &TFormWriDomande::BitBtnOkClick);
  connect(svuota, &QPushButton::clicked, this, &TFormWriDomande::BitBtnSvuotaClick);
  connect(dati, &QPushButton::clicked, this, &TFormWriDomande::BitBtnDatiClick);
  connect(StringGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
    if (indice.column() == 0) BitBtnDatiClick();
  });
  platform::LayoutFinestra(this, {StringGrid1, platform::RigaPulsanti({dati, svuota, ok})});
  MantieniGeometria();
  resize(640, AltezzaProgettoDomande);
}

void TFormWriDomande::Riempi() {
  int ultima = 0;
  for (int i = 1; i <= NumDomandeLettere; ++i) {
    const auto n = static_cast<std::size_t>(i);
    // BitBtnDatiClick reads this cell back, so the table name is derived from the text with
    // blanks, not with underscores.
    StringGrid1->ImpostaCella(0, i, QString(DomandeLettere[n]).replace(u'_', u' '));
    StringGrid1->ImpostaCella(1, i, RisposteLettere[n]);
    if (!DomandeLettere[n].trimmed().isEmpty()) ultima = i;
  }
  const QScreen* schermo = QGuiApplication::primaryScreen();
  const int altezzaSchermo = schermo ? schermo->availableGeometry().height() : 800;
  resize(width(), AltezzaFinestraDomande(AltezzaProgettoDomande, AltezzaGrigliaDomande, ultima,
                                         altezzaSchermo));
  StringGrid1->setCurrentCell(1, 1);
}

std::array<QString, 21> TFormWriDomande::Risposte() const {
  std::array<QString, 21> r;
  for (int i = 1; i <= NumDomandeLettere; ++i)
    r[static_cast<std::size_t>(i)] = StringGrid1->Cella(1, i);
  return r;
}

void TFormWriDomande::BitBtnOkClick() {
  accept();
}

void TFormWriDomande::BitBtnSvuotaClick() {
  for (int i = 1; i <= NumDomandeLettere; ++i) StringGrid1->ImpostaCella(1, i, QString());
}

void TFormWriDomande::BitBtnDatiClick() {
  // currentRow is -1 when no cell is current and 0 on the headings; both fall back to the first
  // question.
  const int riga = std::max(1, StringGrid1->currentRow());
  const QString domanda = StringGrid1->Cella(0, riga);
  // The table is named after the typed question: only characters safe in a file name, so
  // that no question reaches outside the archives folder.
  const QString tabella = NomeTabellaDomanda(domanda);
  // A question that yields no table name has nothing to choose from, so the click does nothing.
  if (tabella.isEmpty()) return;
  QString scelto = StringGrid1->Cella(1, riga);
  ScegliDaTabella(QStringLiteral("D_") + domanda, QString(), tabella, scelto, -1, true, true, false,
                  scelto);
  StringGrid1->ImpostaCella(1, riga, scelto);
}

bool ChiediDomandeAggiuntive() {
  TFormWriDomande finestra;
  finestra.Riempi();
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  RisposteLettere = finestra.Risposte();
  return true;
}

}  // namespace qo
