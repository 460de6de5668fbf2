/*
 * Lets the user tick which of the preselected documents to transfer and writes the choice back
 * into the caller's list. The constructor reads each document from the store into a grid row;
 * ticking changes a cell and calls Ricalcola, which sums the grid's texts into ticked and unticked
 * totals. Confirming matches the ticked rows to the list by number, series and year. The window
 * holds a reference to that list, so the list must outlive it.
 */
#include "documents/output/transfer/transfer_selection_window.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"

#include <QLabel>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

namespace {

// The order must match the headings in the constructor. NumCol stays last, since it sizes the grid
// and each row's list of cells.
enum Col {
  Selez,
  Doc,
  Boll,
  Anno,
  DataDoc,
  Num,
  St,
  C7,
  C8,
  Nome,
  Imponibile,
  Imposta,
  Totale,
  Dm1,
  Dm2,
  Dm3,
  NumCol
};

double Importo(const QString& t) {
  // Reads back the Italian format: "1.234,50" loses its dot, becomes "1234.50" and gives 1234.5.
  // An empty text gives 0.
  QString s = t.trimmed();
  s.remove(QLatin1Char('.'));
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  return s.toDouble();
}

}  // namespace

QStringList IntestazioniStatoTrasf(int tipo) {
  // Takes the type of the source document, not the kind of transfer. The first text heads the
  // number column; the other two head the columns C7 and C8 and are also the marks written in
  // their cells, so each list needs three texts.
  switch (tipo) {
    case 1:
      return {"Fatt", "Inc", "Cnt"};
    case 2:
      return {"Prof", "Tr", "Ac"};
    case 3:
      return {"Lav", "Ul", "Tr"};
    case 4:
      return {"Prev", "Cf", "Tr"};
    case 5:
      return {"D.F.", "Reg", "Cnt"};
    case 6:
      return {"Ddt", "Tr", "Sc"};
    default:
      return {"Ord", "Ev", "Tr"};
  }
}

TFormTrasfR::TFormTrasfR(std::vector<DocOrigine>& origini, int tipoTrasf, const QString& verbo,
                         const QString& parola, QWidget* genitore)
    : QDialog(genitore), origini_(origini), tipoTrasf_(tipoTrasf), verbo_(verbo), parola_(parola) {
  setObjectName(QStringLiteral("FormTrasfR"));
  setWindowTitle(PrefissoFinestre + QStringLiteral("Documenti da trasferire"));
  const int tipo = TipoOrigineTrasf(tipoTrasf);
  JvSg = new platform::Griglia(this, "JvSg", NumCol, 2, 1, 0);
  const QStringList stati = IntestazioniStatoTrasf(tipo);
  const QStringList intestazioni = {
      "Selez.", "Doc.",          "Boll",          "Anno",         "data",       stati[0],
      "St",     stati[1],        stati[2],        "Nome",         "Imponibile", "Imposta",
      "Totale", "Dest. Merce 1", "Dest. Merce 2", "Dest. Merce 3"};
  int righe = 0;
  // An upper limit: documents that cannot be read or accessed are skipped below, leaving blank
  // rows at the end. The ticking code therefore tests the Doc cell before it touches a row.
  for (const DocOrigine& o : origini_) righe += o.Selezionato && o.Numero > 0 && o.Anno > 0 ? 1 : 0;
  JvSg->setRowCount(righe + 1);
  JvSg->Modello().ImpostaRiga(0, intestazioni);
  int r = 1;
  for (DocOrigine& o : origini_) {
    if (!o.Selezionato || o.Numero <= 0 || o.Anno <= 0) continue;
    const std::optional<Documento> d = LeggiDocumento(tipo, o.Anno, o.Bollettario, o.Numero);
    // The null test must come first, because the access check looks inside the document.
    if (!d || !AccessoDocumento(d->Testata.REC)) continue;
    const Rec_TestFatt2v& t = d->Testata.REC;
    const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
    // With SommaIvaEsenteOk on, 100 taxable and 20 not subject show as 120; a credit note shows
    // -120.
    double imponibile = t.TOT_IMPONIBILE + (SommaIvaEsenteOk ? t.TOT_NON_SOGG : 0.0);
    QStringList celle(NumCol);
    celle[Doc] = FormattaNumero(1, false, o.Numero);
    celle[Boll] = QString(LetteraBollettario(o.Bollettario));
    celle[Anno] = QString::number(o.Anno);
    celle[DataDoc] = FormattaData(t.DGG, t.DMM, t.DAA);
    celle[Num] = NumeroDocStampa(t);
    celle[St] = TestoStatoUscita(t.StampatoDoc3);
    celle[C7] = t.TrasfIncass ? stati[1] : QString();
    celle[C8] = t.ScaricatoMag != 0 ? stati[2] : QString();
    celle[Nome] = NomeIntestatarioDoc(t);
    celle[Imponibile] = FormattaNumero(CodFormatoImporti, false, segno * imponibile);
    celle[Imposta] = FormattaNumero(CodFormatoImporti, false, segno * t.TOT_IMPOSTA);
    celle[Totale] = FormattaNumero(CodFormatoImporti, false, segno * t.TOT_FATTURA);
    celle[Dm1] = t.DestMercNom;
    celle[Dm2] = t.DestMercInd;
    celle[Dm3] = t.DestMercCit;
    JvSg->Modello().ImpostaRiga(r, celle);
    // Advances only for rows really written, so the shown documents stay contiguous from row 1.
    o.RigaGriglia = r;
    ++r;
  }
  auto* GroupBox3 = CreaControllo<QLabel>(
      this, "GroupBox3", QStringLiteral(" Documenti da ") + verbo + QStringLiteral(" "));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3");
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Seleziona"));
  BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Selez. tutti"));
  BitBtn5->setToolTip(QStringLiteral("Consente di selezionare tutti i documenti"));
  const auto etichetta = [this](const char* nome, const QString& testo = QString()) {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  Label6 = etichetta("Label6");
  Label7 = etichetta("Label7");
  Label8 = etichetta("Label8");
  Label9 = etichetta("Label9");
  Label10 = etichetta("Label10");
  Label11 = etichetta("Label11");
  Label12 = etichetta("Label12");
  auto* totali = new QGridLayout;
  totali->addWidget(etichetta("Label3", QStringLiteral("Imponibile")), 0, 1);
  totali->addWidget(etichetta("Label4", QStringLiteral("Imposta")), 0, 2);
  totali->addWidget(etichetta("Label5", QStringLiteral("Totale")), 0, 3);
  totali->addWidget(etichetta("Label1", QStringLiteral("Trasferiti")), 1, 0);
  totali->addWidget(Label6, 1, 1);
  totali->addWidget(Label7, 1, 2);
  totali->addWidget(Label8, 1, 3);
  totali->addWidget(etichetta("Label2", QStringLiteral("Non trasferiti")), 2, 0);
  totali->addWidget(Label9, 2, 1);
  totali->addWidget(Label10, 2, 2);
  totali->addWidget(Label11, 2, 3);
  platform::LayoutFinestra(
      this,
      {GroupBox3, JvSg, totali,
       platform::LayoutRiga({BitBtn4, BitBtn5, Label12, platform::Elastico{}, BitBtn3, BitBtn1})});
  resize(1000, 600);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormTrasfR::BitBtn3Click);
  // Without a current cell the row is -1, which SpuntaRiga refuses.
  connect(BitBtn4, &QPushButton::clicked, this, [this] { SpuntaRiga(JvSg->currentIndex().row()); });
  connect(BitBtn5, &QPushButton::clicked, this, &TFormTrasfR::SpuntaTutti);
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this,
          [this](int riga, int) { SpuntaRiga(riga); });
  // Comes last because it writes to the labels and the button created above; nothing is ticked
  // yet, so the button starts disabled.
  Ricalcola();
}

void TFormTrasfR::SpuntaRiga(int riga) {
  // Refuses the heading row, rows outside the grid and blank rows, so a double click on any of
  // them has no effect.
  if (riga < 1 || riga >= JvSg->rowCount() || JvSg->Cella(Doc, riga).isEmpty()) return;
  JvSg->ImpostaCella(Selez, riga,
                     JvSg->Cella(Selez, riga).isEmpty() ? QStringLiteral("###") : QString());
  Ricalcola();
}

void TFormTrasfR::SpuntaTutti() {
  for (int r = 1; r < JvSg->rowCount(); ++r)
    if (!JvSg->Cella(Doc, r).isEmpty())
      JvSg->ImpostaCella(Selez, r, tuttiProssimo_ ? QStringLiteral("###") : QString());
  // The flag holds what the next press will do, and the caption follows it after the flip. Ticking
  // single rows does not change it.
  tuttiProssimo_ = !tuttiProssimo_;
  BitBtn5->setText(tuttiProssimo_ ? QStringLiteral("Selez. tutti")
                                  : QStringLiteral("Desel. tutti"));
  BitBtn5->setToolTip(tuttiProssimo_
                          ? QStringLiteral("Consente di selezionare tutti i documenti")
                          : QStringLiteral("Consente di deselezionare tutti i documenti"));
  Ricalcola();
}

void TFormTrasfR::Ricalcola() {
  std::array<double, 6> tot{};
  int spuntate = 0;
  bool scaricati = false;
  bool nonScaricati = false;
  // The heading of C8 equals the mark the constructor writes in that column, so comparing a cell
  // with it tells whether the document's posted marks were nonzero.
  const QString int8 = JvSg->Cella(C8, 0);
  for (int r = 1; r < JvSg->rowCount(); ++r) {
    // Blank rows are left out of both groups; a document with zero amounts is not, as long as its
    // cells hold text.
    if (JvSg->Cella(Totale, r).trimmed().isEmpty() &&
        JvSg->Cella(Imponibile, r).trimmed().isEmpty())
      continue;
    const bool spuntata = !JvSg->Cella(Selez, r).isEmpty();
    // Ticked rows add to positions 0 to 2, the others to 3 to 5, the same order as the labels
    // listed below. The sums use the amounts as shown, with their rounding and the minus of credit
    // notes.
    const int base = spuntata ? 0 : 3;
    tot[base] += Importo(JvSg->Cella(Imponibile, r));
    tot[base + 1] += Importo(JvSg->Cella(Imposta, r));
    tot[base + 2] += Importo(JvSg->Cella(Totale, r));
    if (spuntata) {
      ++spuntate;
      if (JvSg->Cella(C8, r) == int8) scaricati = true;
      if (JvSg->Cella(C8, r).trimmed().isEmpty()) nonScaricati = true;
    }
  }
  QLabel* etichette[6] = {Label6, Label7, Label8, Label9, Label10, Label11};
  for (int i = 0; i < 6; ++i)
    etichette[i]->setText(FormattaNumero(CodFormatoImporti, false, tot[i]));
  Label12->setText(QString::number(spuntate));
  BitBtn3->setText(parola_ + QStringLiteral(" N. ") + QString::number(spuntate));
  BitBtn3->setToolTip(QStringLiteral("Consente di ") + verbo_ +
                      QStringLiteral(" i documenti selezionati"));
  BitBtn3->setEnabled(spuntate > 0);
  // The warning needs a mix among the ticked rows, in these two kinds of transfer alone. It stops
  // nothing, and comes back at each recalculation while the mix lasts.
  if ((tipoTrasf_ == 5 || tipoTrasf_ == 12) && scaricati && nonScaricati) {
    const QString x =
        tipoTrasf_ == 5 ? QStringLiteral("scaricati") : QStringLiteral("contabilizzati");
    AvvisaTradotto(QStringLiteral("Attenzione, vi sono Ddt ") + x + QStringLiteral(" e Ddt non ") +
                   x + QStringLiteral("."));
  }
}

void TFormTrasfR::BitBtn3Click() {
  // The incoming marks are cleared first; otherwise the documents the user left unticked would
  // still be selected.
  for (DocOrigine& o : origini_) o.Selezionato = false;
  QStringList mancanti;
  for (int r = 1; r < JvSg->rowCount(); ++r) {
    if (JvSg->Cella(Selez, r).isEmpty()) continue;
    // The number was written with thousands dots, so "1.234" must become "1234" before it is
    // converted.
    QString n = JvSg->Cella(Doc, r);
    n.remove(QLatin1Char('.'));
    const int numero = n.toInt();
    const int serie = IndiceBollettarioDaLettera(JvSg->Cella(Boll, r));
    const int anno = JvSg->Cella(Anno, r).toInt();
    bool trovato = false;
    // The search does not stop at the first match, so entries with the same number, series and
    // year are all selected.
    for (DocOrigine& o : origini_)
      if (o.Numero == numero && o.Bollettario == serie && o.Anno == anno) {
        o.Selezionato = true;
        trovato = true;
      }
    if (!trovato)
      mancanti << QString::number(numero) + QLatin1Char('/') + QString::number(anno) +
                      QLatin1Char('/') + JvSg->Cella(Boll, r) + QStringLiteral("  ");
  }
  // The documents not found are reported together after the loop, and the window still closes as
  // confirmed with the others selected.
  if (!mancanti.isEmpty())
    ErroreTradotto(QStringLiteral("Documenti non trovati [") + mancanti.join(QString()) +
                   QLatin1Char(']'));
  accept();
}

void SelezionaDocumentiDaTrasferire(std::vector<DocOrigine>& origini, int tipoTrasf,
                                    const QString& verbo, const QString& parola) {
  // The articles are tested first, so with both archives absent the message names "Articoli".
  if (ArchivioArticoli == nullptr || ArchivioClienti == nullptr) {
    ErroreTradotto(
        QStringLiteral("Archivio ") +
        (ArchivioArticoli == nullptr ? QStringLiteral("Articoli") : QStringLiteral("Clienti")) +
        QStringLiteral(" non trovato"));
    return;
  }
  TFormTrasfR finestra(origini, tipoTrasf, verbo, parola);
  // Closing without confirming leaves the marks as they came in, so they are cleared here and the
  // caller finds nothing selected.
  if (platform::MostraModale(finestra) != QDialog::Accepted)
    for (DocOrigine& o : origini) o.Selezionato = false;
}

}  // namespace qo
