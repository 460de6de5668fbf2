#include "documents/store/exports/traf2000_record.h"

#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/exports/export_codes.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_types.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <cmath>

namespace qo {

namespace {

// Field numbers of the counterpart's registry record read by the document record.
constexpr int TrfCampoNome1 = 1;
constexpr int TrfCampoNome2 = 2;
constexpr int TrfCampoIndirizzo = 3;
constexpr int TrfCampoCitta = 4;
constexpr int TrfCampoProvincia = 5;
constexpr int TrfCampoCap = 6;
constexpr int TrfCampoPartitaIva = 9;
constexpr int TrfCampoCodiceFiscale = 10;
// Customers and suppliers keep the export code, the export name and the natural-person mark
// in different fields.
constexpr int TrfCampoCodiceCliente = 60;
constexpr int TrfCampoNomeCliente = 59;
constexpr int TrfCampoPersonaCliente = 49;
constexpr int TrfCampoCodiceFornitore = 43;
constexpr int TrfCampoNomeFornitore = 42;
constexpr int TrfCampoPersonaFornitore = 41;

QString TrfSoloCifre(const QString& testo) {
  QString cifre;
  for (QChar c : testo)
    if (c.isDigit()) cifre += c;
  return cifre;
}

// One record being filled: blanks, then each field put at its 1-based position. An amount
// that does not fit its field leaves the first such field named in errore.
class TrfRecord {
 public:
  TrfRecord() : testo_(LarghezzaRecordTraf2000, QLatin1Char(' ')) {}

  // The text must be exactly the width (the alignment helpers make it so).
  // A control character (a line end in a registry field) would break the line: a blank.
  void Metti(int posizione, int larghezza, const QString& valore) {
    QString v = valore.left(larghezza).leftJustified(larghezza);
    for (QChar& c : v)
      if (c.unicode() < 32) c = QLatin1Char(' ');
    testo_.replace(posizione - 1, larghezza, v);
  }
  void A(int posizione, int larghezza, const QString& valore) {
    Metti(posizione, larghezza, AllineaSinistra(valore, larghezza));
  }
  void R(int posizione, int larghezza, const QString& valore) {
    Metti(posizione, larghezza, AllineaDestra(valore, larghezza));
  }
  void Z(int posizione, int larghezza, const QString& valore) {
    Metti(posizione, larghezza, AllineaZeri(valore.trimmed(), larghezza));
  }
  void I(int posizione, int larghezza, qint64 valore) {
    if (valore != 0) Z(posizione, larghezza, QString::number(valore));
  }
  void D(int posizione, int giorno, int mese, int anno) {
    if (giorno == 0) return;
    R(posizione, 8,
      AllineaZeri(QString::number(giorno), 2) + AllineaZeri(QString::number(mese), 2) +
          AllineaZeri(QString::number(anno), 4));
  }
  // An amount in cents, zero-filled; "-" before the digits of a negative amount. A zero
  // amount (also one that rounds to zero cents) stays blank.
  void M(int posizione, int larghezza, double valore, const QString& nomeCampo) {
    if (valore == 0.0) return;
    const QString cifre = TrfSoloCifre(FormattaNumero(12, false, valore));
    bool tuttiZeri = !cifre.isEmpty();
    for (QChar c : cifre)
      if (c != QLatin1Char('0')) tuttiZeri = false;
    if (tuttiZeri) return;
    const bool negativo = valore < 0.0;
    const int spazio = negativo ? larghezza - 1 : larghezza;
    if (cifre.isEmpty() || cifre.size() > spazio || !std::isfinite(valore)) {
      if (errore_.isEmpty())
        errore_ = QStringLiteral("l'importo ") + FormattaNumero(12, false, valore) +
                  QStringLiteral(" non entra nel campo \"") + nomeCampo +
                  QStringLiteral("\" (posizione ") + QString::number(posizione) +
                  QStringLiteral(", ") + QString::number(larghezza) + QStringLiteral(" caratteri)");
      return;
    }
    Metti(posizione, larghezza,
          negativo ? QStringLiteral("-") + AllineaZeri(cifre, spazio) : AllineaZeri(cifre, spazio));
  }

  const QString& Testo() const { return testo_; }
  const QString& Errore() const { return errore_; }

 private:
  QString testo_;
  QString errore_;
};

QString TrfTraduci(const QString& chiave, const QString& chiavi, const QString& valori) {
  QString valore;
  ValorePerChiave(chiave, chiavi, valori, valore);
  return valore;
}

}  // namespace

QString ContoExportTraf2000(const QString& chiave) {
  return TrfSoloCifre(TrfTraduci(chiave, CodiciContiExport, ContiExport));
}

bool RecordTraf2000(Documento& doc, const RecArchivio* anagrafica, QStringList& record,
                    QString& errore) {
  record.clear();
  errore.clear();
  AggiornaNumFattDaAlfa(doc);
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const bool acquisto = DocDiAcquisto(doc.Tipo);
  const QString lato = acquisto ? QStringLiteral("a") : QStringLiteral("v");
  const bool ritenuta = t.TotaleRitAcc != 0.0;
  const bool contributi = t.TotaleContrb != 0.0;
  const double contributoDetratto = ContributoDetratto(t);
  const double totale = TotaleDocumentoConRitenute(doc);

  // The counterpart's fields, blank without a counterpart.
  const ELEM* controparte = nullptr;
  if (anagrafica != nullptr && t.NOMECLIFATT >= 0)
    controparte = CercaElementoCodice(anagrafica->PE, t.NOMECLIFATT);
  auto campo = [&](int numero) {
    return controparte == nullptr
               ? QString()
               : TestoCampoElementoNum(anagrafica, controparte, numero).trimmed();
  };

  TrfRecord d;
  d.R(1, 5, CodiceDittaExport);
  d.Metti(6, 1, QStringLiteral("3"));
  d.Metti(7, 1, QStringLiteral("0"));
  d.Z(8, 5, campo(acquisto ? TrfCampoCodiceFornitore : TrfCampoCodiceCliente));
  QString nome = campo(acquisto ? TrfCampoNomeFornitore : TrfCampoNomeCliente);
  if (nome.isEmpty())
    nome = (campo(TrfCampoNome1) + QLatin1Char(' ') + campo(TrfCampoNome2)).trimmed();
  d.A(13, 32, nome);
  d.A(45, 30, campo(TrfCampoIndirizzo));
  d.R(75, 5, campo(TrfCampoCap));
  d.A(80, 25, campo(TrfCampoCitta));
  d.A(105, 2, campo(TrfCampoProvincia));
  d.A(107, 16, campo(TrfCampoCodiceFiscale));
  d.R(123, 11, campo(TrfCampoPartitaIva));
  const bool personaFisica = campo(acquisto ? TrfCampoPersonaFornitore : TrfCampoPersonaCliente)
                                 .toUpper()
                                 .startsWith(QLatin1Char('S'));
  d.A(134, 1, FlagInSN(personaFisica));
  if (personaFisica) {
    // The separator of the name as written at position 13: the "*" that marks it stays there,
    // the position is taken on a copy.
    QString scritto = d.Testo().mid(12, 32).trimmed();
    d.Z(135, 2, PosizioneCognomeTesto(scritto));
  } else {
    d.Metti(135, 2, QStringLiteral("00"));
  }

  d.R(268, 3, acquisto ? QStringLiteral("011") : QStringLiteral("001"));
  if (t.NotaCreditoOk)
    d.A(271, 15, acquisto ? QStringLiteral("N.C.a Fornitore") : QStringLiteral("N.C. a Cliente"));
  else
    d.A(271, 15, acquisto ? QStringLiteral("Fat. d'Acqisto") : QStringLiteral("Fat. di Vendita"));
  d.D(372, t.RgG, t.RgM, t.RgA);
  d.D(380, t.DGG, t.DMM, t.DAA);
  if (t.NUM_FATT < 100000) d.I(396, 5, t.NUM_FATT);
  d.R(401, 2, TrfTraduci(QString::number(doc.Bollettario), SerieExport, SezioniExport));

  for (int n = 1; n <= NumLineeIvaDoc; ++n) {
    const int scostamento = 31 * (n - 1);
    const QString etichetta = QStringLiteral(" della riga IVA ") + QString::number(n);
    d.M(475 + scostamento, 12, t.TOTALI_IMP[n], QStringLiteral("Imponibile") + etichetta);
    // A free line of the VAT summary (no code, no amount) carries no VAT code.
    if (t.ALQ_IVA[n] != 0.0 || t.TOTALI_IMP[n] != 0.0) {
      const QString codice = CodiceNaturaIva(t.ALQ_IVA[n]).trimmed();
      const QString tradotto = TrfTraduci(codice, CodiciIvaExport, ValoriIvaExport);
      d.R(487 + scostamento, 3, tradotto.isEmpty() ? codice : tradotto);
    }
    d.M(495 + scostamento, 11, ImportoIvaLinea(t, n), QStringLiteral("Imposta") + etichetta);
  }
  d.M(723, 12, totale, QStringLiteral("Totale documento"));

  QString conto;
  if (t.NotaCreditoOk)
    conto = ContoExportTraf2000(QStringLiteral("n") + lato);
  else if (t.TipoDocForn2 == 2 || t.TipoDocForn2 == 10)
    conto = ContoExportTraf2000(QStringLiteral("d") + lato);
  else
    conto = ContoExportTraf2000(QStringLiteral("i") + lato);
  if (conto.isEmpty()) conto = ContoExportTraf2000(QStringLiteral("r") + lato);
  d.Z(735, 7, conto);
  d.M(742, 12, totale - t.TOT_IMPOSTA - t.TotaleContrb - contributoDetratto,
      QStringLiteral("Importo contropartita 1"));
  if (contributi) {
    d.Z(754, 7, ContoExportTraf2000(QStringLiteral("c") + lato));
    d.M(761, 12, t.TotaleContrb, QStringLiteral("Importo contropartita 2"));
  }

  d.I(6283, 6, t.NUM_FATT);
  d.Metti(6289, 1, QStringLiteral("S"));
  if (acquisto && ritenuta)
    d.R(6290, 1, t.PercRitAcc == 4.0f ? QStringLiteral("3") : QStringLiteral("1"));
  d.M(6466, 12, t.TotaleRitAcc, QStringLiteral("Ritenuta d'acconto"));
  d.M(6478, 12, contributoDetratto, QStringLiteral("Contributo detratto"));
  if (ritenuta) d.Z(6740, 7, ContoExportTraf2000(QStringLiteral("a") + lato));
  if (contributi) d.Z(6747, 7, ContoExportTraf2000(QStringLiteral("p") + lato));
  d.Metti(6783, 1, QStringLiteral("N"));
  d.R(6962, 1,
      t.SplitPaymentOk       ? QStringLiteral("4")
      : t.TpIvaPerCassa != 0 ? QStringLiteral("1")
                             : QStringLiteral("0"));

  if (!d.Errore().isEmpty()) {
    errore = d.Errore();
    return false;
  }
  record << d.Testo();
  if (!ritenuta) return true;

  // The withholding record. A rate of 0 or below (a withholding of a fixed amount) has no
  // percentage to give the taxable base from: base and rate are written as zero.
  const double aliquota = t.PercRitAcc > 0.0f ? static_cast<double>(t.PercRitAcc) : 0.0;
  TrfRecord r;
  r.R(1, 5, CodiceDittaExport);
  r.Metti(6, 1, QStringLiteral("3"));
  r.Metti(7, 1, QStringLiteral("1"));
  r.Metti(1912, 1, QStringLiteral("1"));
  r.M(1913, 11, aliquota == 0.0 ? 0.0 : t.TotaleRitAcc * 100.0 / aliquota,
      QStringLiteral("Imponibile della ritenuta"));
  r.Z(1924, 4, TrfSoloCifre(FormattaNumero(12, false, aliquota)));
  r.M(1928, 10, t.TotaleRitAcc, QStringLiteral("Ritenuta d'acconto"));
  r.M(1938, 11, t.TotaleContrb, QStringLiteral("Contributi"));
  if (!r.Errore().isEmpty()) {
    errore = r.Errore();
    return false;
  }
  record << r.Testo();
  return true;
}

}  // namespace qo
