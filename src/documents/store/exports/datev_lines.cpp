/*
 * Turns a document's header data into lines of text and leaves writing them to
 * EsportaDocumentoContabile. Each line is filled in a DtvRiga by field number and then read out as
 * one text. Some fields come from the header's additional answers, picked through
 * DomandeCampiExport, so that map must be prepared before the lines are built. The caller looks
 * the party's key up in the list of parties written, so that a counterpart gets one line per
 * batch.
 */
#include "documents/store/exports/datev_lines.h"

#include "documents/store/document.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/exports/accounting_export.h"
#include "documents/store/exports/export_codes.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_types.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"

#include <vector>

namespace qo {

namespace {

// A line being filled: numbered fields (from 1), empty unless set; each written followed by a
// tab. Control characters (a tab or a line end inside a value) are dropped so that a value can
// never move the fields after it.
class DtvRiga {
 public:
  // Testo writes as many tabs as the count given here. Metti does not check its field number, so n
  // must lie between 1 and that count.
  explicit DtvRiga(int campi) : campi_(static_cast<std::size_t>(campi)) {}
  void Metti(int n, const QString& valore, int massimo = 0) {
    // Cleaned before it is cut, so dropped characters take none of the width. A massimo of 0 means
    // no limit.
    const QString pulito = TogliControlli(valore);
    campi_[static_cast<std::size_t>(n - 1)] = massimo > 0 ? pulito.left(massimo) : pulito;
  }
  // A whole number; empty for 0 where the layout says so.
  void Intero(int n, qint64 valore, bool vuotoSeZero) {
    Metti(n, vuotoSeZero && valore == 0 ? QString() : QString::number(valore));
  }
  QString Testo() const {
    QString riga;
    for (const QString& c : campi_) riga += c + QLatin1Char('\t');
    return riga;
  }

 private:
  std::vector<QString> campi_;
};

QString DtvImporto(double valore) {
  return FormattaNumero(10, false, valore).remove(QLatin1Char(' '));
}

// Day 0 stands for no date and gives an empty field; 5, 3, 2024 gives 05/03/2024.
QString DtvData(int giorno, int mese, int anno) {
  if (giorno == 0) return QString();
  return AllineaZeri(QString::number(giorno), 2) + QLatin1Char('/') +
         AllineaZeri(QString::number(mese), 2) + QLatin1Char('/') + QString::number(anno);
}

// Answer field k of the field map: the header's answer whose number the map gives there.
QString DtvRisposta(const Rec_TestFatt2v& t, int k) {
  // RISPOSTE3 is read with the mapped number as it stands, without a shift. The range check keeps
  // a number below 1 or past the last answer from reading outside the answers.
  const int numero = ConvertiIntero(EstraiCampoN(DomandeCampiExport, k).trimmed());
  if (numero < 1 || numero > NumDomandeDoc) return QString();
  return t.RISPOSTE3[static_cast<std::size_t>(numero)];
}

}  // namespace

QStringList RigheDocumentoDatev(const Documento& doc, int progressivo) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const bool acquisto = DocDiAcquisto(doc.Tipo);
  const QString lato = acquisto ? QStringLiteral("A") : QStringLiteral("V");
  const QString numero = NumeroDocStampa(t);
  const QString registrazione = DtvData(t.RgG, t.RgM, t.RgA);
  QStringList righe;

  DtvRiga h(CampiRigaDocumentoDatev);
  h.Intero(1, progressivo, true);
  // Field 2 numbers the lines within the document: this header is 1 and the VAT lines follow from
  // 2.
  h.Intero(2, 1, true);
  h.Metti(3, lato + QStringLiteral("05"));
  h.Metti(4, QStringLiteral("0"));
  h.Metti(5, QStringLiteral("0"));
  h.Metti(6, registrazione);
  h.Metti(9, DtvData(t.DGG, t.DMM, t.DAA));
  h.Metti(10, numero, 10);
  QString descrizione;
  if (t.NotaCreditoOk)
    descrizione = acquisto ? QStringLiteral("Nota di Credito su acquisti")
                           : QStringLiteral("Nota di Credito emessa");
  else
    descrizione = acquisto ? QStringLiteral("Fattura acquisti") : QStringLiteral("Fattura emessa");
  h.Metti(12, descrizione, 40);
  h.Intero(14, t.TpIvaPerCassa != 0 ? 1 : 0, false);
  if (t.TpIvaPerCassa != 0) h.Metti(15, QStringLiteral("0"));
  h.Metti(19, QStringLiteral("0"));
  // The year of the document date stands in when doc.Anno is 0. Number 12 of 2024 gives 12|2024;
  // with a long number the cut at 15 characters takes from the year first.
  const int anno = doc.Anno != 0 ? doc.Anno : t.DAA;
  h.Metti(20, numero + QLatin1Char('|') + QString::number(anno), 15);
  h.Metti(21, ListaScadenzeDoc(t.sScadDoc), 100);
  h.Metti(23, lato + QStringLiteral("1"));
  if (acquisto && t.SplitPaymentOk) h.Metti(26, QStringLiteral("V1"));
  h.Metti(27, DtvImporto(t.TotaleRitAcc));
  h.Metti(28, DtvImporto(ContributoDetratto(t)));
  h.Metti(35, QStringLiteral("0"));
  h.Metti(36, DtvRisposta(t, 1), 12);
  h.Metti(37, DtvRisposta(t, 2), 8);
  h.Metti(38, t.PartitaIva.trimmed().isEmpty() ? t.CodiceFisc.trimmed() : t.PartitaIva.trimmed(),
          16);
  h.Metti(40, DtvImporto(TotaleDocumentoConRitenute(doc)));
  righe << h.Testo();

  // The account text: answer field 3 four times, each copy closed by "$"; every VAT line takes
  // the next "$" field, so "c1$c2" gives the lines c1, c2, c1, c2.
  const QString conti = DtvRisposta(t, 3);
  QString contiRighe = conti + QLatin1Char('$') + conti + QLatin1Char('$') + conti +
                       QLatin1Char('$') + conti + QLatin1Char('$');
  int numeroRiga = 1;
  for (int n = 1; n <= NumLineeIvaDoc; ++n) {
    // A slot with no taxable amount is passed over before a line number and an account are taken:
    // with only slots 1 and 3 filled, their lines get numbers 2 and 3 and the first two accounts.
    if (t.TOTALI_IMP[n] == 0.0) continue;
    DtvRiga r(CampiRigaDocumentoDatev);
    r.Intero(1, progressivo, true);
    r.Intero(2, ++numeroRiga, true);
    r.Metti(3, lato + QStringLiteral("05"));
    r.Metti(6, registrazione);
    r.Metti(35, QStringLiteral("2"));
    r.Metti(36, CampoSuccessivoDollaro(contiRighe), 12);
    r.Metti(40, DtvImporto(t.TOTALI_IMP[n]));
    r.Metti(41, DtvImporto(ImportoIvaLinea(t, n)));
    r.Metti(45, CodiceNaturaIva(t.ALQ_IVA[n]).trimmed(), 4);
    righe << r.Testo();
  }
  return righe;
}

QString RigaAnagraficaDatev(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // Answer field 5 holds two numbers parted by $, and each read takes one off the front of natura,
  // so the order of the reads matters: 2$7 gives tipologia 2 and secondo 7.
  QString natura = DtvRisposta(t, 5);
  const int tipologia = ConvertiIntero(CampoSuccessivoDollaro(natura));
  const int secondo = ConvertiIntero(CampoSuccessivoDollaro(natura));
  // 0 also counts as a person: field 6 then stays empty, but the names still go to fields 7 and 8.
  const bool persona = tipologia < 4;

  DtvRiga a(CampiRigaAnagraficaDatev);
  a.Metti(1, DtvRisposta(t, 4), 8);
  a.Metti(2, t.CodiceFisc.trimmed(), 16);
  a.Metti(3, QStringLiteral("0"));
  a.Metti(4, QStringLiteral("0"));
  a.Metti(5, QStringLiteral("0"));
  a.Intero(6, tipologia, true);
  if (persona) {
    a.Metti(7, t.DestFattNom1.trimmed(), 40);
    a.Metti(8, t.DestFattNom2.trimmed(), 20);
  } else {
    // The outer trim drops the joining blank when one of the name lines is empty.
    a.Metti(9, (t.DestFattNom1.trimmed() + QLatin1Char(' ') + t.DestFattNom2.trimmed()).trimmed(),
            60);
    a.Metti(16, t.PartitaIva.trimmed(), 11);
  }
  a.Intero(18, secondo, true);
  a.Metti(19, t.DestFattInd.trimmed(), 89);
  a.Metti(21, t.DestFattCit.trimmed(), 62);
  a.Metti(22, t.Prov.trimmed(), 2);
  a.Metti(24, t.Cap.trimmed(), 5);
  return a.Testo();
}

// Upper case makes codes typed in different case one counterpart. With all the sources blank the
// key is empty, and EsportaDocumentoContabile then writes no party line.
QString ChiaveAnagraficaDatev(const Rec_TestFatt2v& t) {
  QString chiave = t.PartitaIva.trimmed();
  if (chiave.isEmpty()) chiave = t.CodiceFisc.trimmed();
  if (chiave.isEmpty()) chiave = (t.DestFattNom1 + t.DestFattNom2).trimmed();
  // A "|" inside the key would split it in the list of the parties written.
  return chiave.toUpper().replace(QLatin1Char('|'), QLatin1Char(' '));
}

}  // namespace qo
