#include "document_output/filconad_export.h"

#include "document_output/document_export.h"
#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/description_marks.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "printing/exchange_services.h"

#include <cmath>

namespace qo {

namespace {

// The text of the document in the reasons of a broken record.
QString FxpNomeDocumento(const Rec_TestFatt2v& t) {
  QString numero = NumeroDocStampa(t).trimmed();
  if (numero.isEmpty()) numero = QString::number(t.NUM_FATT);
  return QStringLiteral("Documento N. ") + numero + QStringLiteral(" del ") +
         FormattaData(t.DGG, t.DMM, t.DAA);
}

// Dots and blanks removed.
QString FxpSenzaPuntiSpazi(const QString& testo) {
  QString t = testo;
  t.remove(QLatin1Char('.'));
  t.remove(QLatin1Char(' '));
  return t;
}

QString FxpAnnoMeseGiorno(int giorno, int mese, int anno) {
  return QStringLiteral("%1%2%3")
      .arg(anno % 100, 2, 10, QLatin1Char('0'))
      .arg(mese, 2, 10, QLatin1Char('0'))
      .arg(giorno, 2, 10, QLatin1Char('0'));
}

// A number in hundredths (2), thousandths (3) or hundred-thousandths (5): the value with
// that many decimals, the decimal separator removed; a negative value keeps its sign first.
QString FxpCifre(double valore, int decimali) {
  QString t = QString::number(std::fabs(valore), 'f', decimali);
  t.remove(QLatin1Char('.'));
  const bool negativo = valore < 0.0 && t.count(QLatin1Char('0')) != t.size();
  return negativo ? QLatin1Char('-') + t : t;
}

// One record under construction: each field is put at its width, and a value that does not
// fit is remembered (the record is then never written).
class FxpRecord {
 public:
  FxpRecord(const QString& documento, QStringList& difetti)
      : documento_(documento), difetti_(difetti) {}

  FxpRecord& Testo(const QString& t) {
    r_ += t;
    return *this;
  }
  FxpRecord& Spazi(int n) {
    r_ += QString(n, QLatin1Char(' '));
    return *this;
  }
  // Left-aligned, blanks on the right; a longer text is cut (descriptions, units).
  FxpRecord& Sinistra(const QString& t, int w) {
    r_ += t.left(w).leftJustified(w, QLatin1Char(' '));
    return *this;
  }
  // Left-aligned, blanks on the right; a longer text is a broken field (codes).
  FxpRecord& SinistraEsatto(const QString& t, int w, const QString& campo) {
    Controlla(t, w, campo);
    return Sinistra(t, w);
  }
  // Right-aligned with blanks; a longer text is cut (supplier and cooperative codes).
  FxpRecord& DestraTagliato(const QString& t, int w) {
    r_ += t.left(w).rightJustified(w, QLatin1Char(' '));
    return *this;
  }
  // Right-aligned with blanks; a longer text is a broken field.
  FxpRecord& Destra(const QString& t, int w, const QString& campo) {
    Controlla(t, w, campo);
    r_ += t.left(w).rightJustified(w, QLatin1Char(' '));
    return *this;
  }
  // Right-aligned with zeros; a negative number keeps its sign in front of the zeros; a
  // longer text is a broken field.
  FxpRecord& Zeri(const QString& t, int w, const QString& campo) {
    Controlla(t, w, campo);
    QString v = t.left(w);
    if (v.startsWith(QLatin1Char('-')))
      v = QLatin1Char('-') + v.mid(1).rightJustified(w - 1, QLatin1Char('0'));
    else
      v = v.rightJustified(w, QLatin1Char('0'));
    r_ += v;
    return *this;
  }
  FxpRecord& Numero(double valore, int decimali, int w, const QString& campo) {
    return Zeri(FxpCifre(valore, decimali), w, campo);
  }
  const QString& Testo() const { return r_; }

 private:
  void Controlla(const QString& t, int w, const QString& campo) {
    if (t.size() > w)
      difetti_.append(documento_ + QStringLiteral(", campo ") + campo + QStringLiteral(": \"") + t +
                      QStringLiteral("\" supera i ") + QString::number(w) +
                      QStringLiteral(" caratteri"));
  }

  QString r_;
  const QString& documento_;
  QStringList& difetti_;
};

// The reference of a header: number, date and point of sale.
struct FxpRiferimento {
  QString numero;  // digits without leading zeros
  QString data;    // as the reference row wrote it
  QString puntoVendita;
};

// The reference of a transport-document row, or false when the row is none. The point of sale
// is the text after "PV" in the date text, else the document's additional datum 6.
bool FxpLeggiRiferimento(const ARTC& riga, const Rec_TestFatt2v& t, FxpRiferimento& rif) {
  QString data, numero;
  if (LeggiRifDocumento(riga.REC.DSCR, true, true, data, numero) != 1) return false;
  rif.numero = numero;
  const qsizetype pv = data.toUpper().indexOf(QStringLiteral("PV"));
  if (pv >= 0) {
    rif.puntoVendita = data.mid(pv + 2).trimmed().left(30).trimmed();
    rif.data = data.left(pv).trimmed();
  } else {
    rif.puntoVendita = t.RISPOSTE3[6].trimmed();
    rif.data = data.trimmed();
  }
  return true;
}

// RDAT: year, month and day of a date text of 7 characters or more or holding "/", else the
// text as written (dots and blanks removed).
QString FxpDataRiferimento(const QString& testo) {
  const QString t = testo.trimmed();
  if (t.size() >= 7 || t.contains(QLatin1Char('/'))) {
    int g = 0, m = 0, a = 0;
    if (LeggiData(t, g, m, a)) return FxpAnnoMeseGiorno(g, m, a);
  }
  return FxpSenzaPuntiSpazi(t);
}

// The values of the rows.
struct FxpRiga {
  const ARTC* artc = nullptr;
  QString codice;  // trimmed article code
  double quantita = 0.0;
  double prezzo = 0.0;  // net unit price
  double importo = 0.0;
  bool omaggio = false;  // price zero or gift row
  int iva = 0;           // VAT rate as a whole number
};

FxpRiga FxpValoriRiga(const Documento& doc, const ARTC& riga) {
  FxpRiga v;
  v.artc = &riga;
  const Rec_DettFatt2v& r = riga.REC;
  v.codice = r.CodArt.trimmed();
  v.quantita = r.QTA1;
  double prezzo = r.PRZ * FattoreSconti(r.SC1, r.SC2, r.SC_3);
  if (PrezziIvaInclusa(doc.Tipo)) prezzo /= FattorePerc(r.IVA3);
  v.prezzo = ArrotondaPerCodice(15, false, prezzo);
  v.importo = v.prezzo * v.quantita;
  v.omaggio = r.PRZ == 0.0 || RigaOmaggio(&riga);
  v.iva = static_cast<int>(std::lround(NormalizzaPerc(r.IVA3)));
  return v;
}

QString FxpCampoArticolo(const QString& codice, int campo) {
  return codice.isEmpty() ? QString() : CampoArticoloCodice(codice, campo).trimmed();
}

// The writer of the fixed layouts on one document.
class FxpComposizione {
 public:
  FxpComposizione(const Documento& doc, int tipo, const QString& forn, const QString& coop)
      : doc_(doc),
        t_(doc.Testata.REC),
        tipo_(tipo),
        forn_(forn),
        coop_(coop),
        documento_(FxpNomeDocumento(doc.Testata.REC)) {}

  void Componi();
  QStringList righe;
  QStringList difetti;

 private:
  void Testata(const FxpRiferimento& rif);
  void Riga(const FxpRiga& v);
  FxpRecord Nuovo() { return FxpRecord(documento_, difetti); }
  QString Num() const { return TogliZeriIniziali(FxpSenzaPuntiSpazi(NumeroDocStampa(t_))); }
  QString Dat() const { return FxpAnnoMeseGiorno(t_.DGG, t_.DMM, t_.DAA); }
  QString Cnt() const { return QString::number(contatore_); }

  const Documento& doc_;
  const Rec_TestFatt2v& t_;
  int tipo_;
  QString forn_, coop_;
  QString documento_;
  int contatore_ = 0;
};

void FxpComposizione::Testata(const FxpRiferimento& rif) {
  ++contatore_;
  const QString rnum = rif.numero.isEmpty() ? QStringLiteral("000000") : rif.numero;
  const QString rdat = FxpDataRiferimento(rif.data);
  const QString sgn = t_.NotaCreditoOk ? QStringLiteral("N") : QStringLiteral("F");
  const QString da27 = t_.RISPOSTE3[27].trimmed();
  FxpRecord r = Nuovo();
  r.Testo(QStringLiteral("01"));
  if (tipo_ == 7)
    r.Spazi(5);
  else
    r.Zeri(Cnt(), 5, QStringLiteral("CNT"));
  r.Zeri(Num(), 6, QStringLiteral("NUM")).Testo(Dat());
  r.Zeri(rnum, 6, QStringLiteral("RNUM")).Destra(rdat, 6, QStringLiteral("RDAT"));
  switch (tipo_) {
    case 11:
      r.Spazi(9).DestraTagliato(forn_, 6).Spazi(13).Testo(sgn).Spazi(21);
      r.Destra(da27, 11, QStringLiteral("DA27")).Spazi(23);
      r.Numero(t_.TOT_FATTURA, 2, 13, QStringLiteral("TOT"));
      break;
    case 1:
      r.Spazi(9).DestraTagliato(forn_, 6).Spazi(1).Destra(da27, 6, QStringLiteral("DA27"));
      r.Spazi(24).Destra(rif.puntoVendita, 15, QStringLiteral("PV")).Spazi(1).Testo(sgn);
      r.Testo(QStringLiteral("EUR")).Spazi(18);
      r.Numero(t_.TOT_FATTURA, 2, 13, QStringLiteral("TOT"));
      break;
    case 2:
    case 4:
    case 8:
    case 10:
      r.DestraTagliato(forn_, 15).Spazi(1).Destra(da27, 15, QStringLiteral("DA27"));
      r.DestraTagliato(coop_, 15).Destra(rif.puntoVendita, 15, QStringLiteral("PV"));
      r.Spazi(1).Testo(sgn).Testo(QStringLiteral("EUR")).Spazi(31);
      break;
    case 3:
      r.DestraTagliato(forn_, 15).Spazi(31);
      r.Destra(rif.puntoVendita, 15, QStringLiteral("PV")).Spazi(8);
      break;
    case 5:
      r.Spazi(46).Destra(rif.puntoVendita, 15, QStringLiteral("PV")).Spazi(2);
      r.Testo(QStringLiteral("EUR")).Spazi(31);
      break;
    case 7:
      r.Spazi(55).Zeri(rif.puntoVendita, 6, QStringLiteral("PV")).Spazi(36);
      break;
    default:
      break;
  }
  righe.append(r.Testo());
}

void FxpComposizione::Riga(const FxpRiga& v) {
  const Rec_DettFatt2v& d = v.artc->REC;
  const bool nota = t_.NotaCreditoOk;
  const QString descrizione = d.DSCR.trimmed();
  const QString vatz = v.iva == 0 ? QStringLiteral("1") : QStringLiteral(" ");
  const QString iva = QString::number(v.iva);
  const QString codice = QStringLiteral("CODE");
  FxpRecord r = Nuovo();
  r.Testo(QStringLiteral("02"));
  if (tipo_ == 7)
    r.Spazi(5);
  else
    r.Zeri(Cnt(), 5, QStringLiteral("CNT"));
  switch (tipo_) {
    case 11:
    case 1: {
      if (tipo_ == 11)
        r.Destra(v.codice, 15, codice);
      else
        r.Zeri(v.codice, 15, codice);
      r.Sinistra(descrizione, 30).Sinistra(d.UM3, 2);
      r.Numero(v.quantita, 2, 7, QStringLiteral("QTY"));
      r.Numero(v.prezzo, 3, 9, QStringLiteral("PRICE"));
      r.Numero(v.importo, tipo_ == 11 ? 3 : 2, 9, QStringLiteral("AMOUNT"));
      r.Testo(QStringLiteral("0000")).Testo(vatz).Zeri(iva, 2, QStringLiteral("VAT")).Spazi(1);
      r.Testo(v.omaggio ? QStringLiteral("2") : QStringLiteral("1")).Spazi(40);
      break;
    }
    case 2:
    case 5:
    case 8:
    case 10: {
      QString c;
      if (tipo_ == 2 || tipo_ == 5)
        CodiceSenzaSuffisso(d.CodArt, c);
      else
        c = v.codice.isEmpty() ? QString() : SecondoCodiceArticolo(v.codice).trimmed();
      const int decimali = tipo_ == 10 ? 2 : 3;
      r.Destra(c, 15, codice).Sinistra(descrizione, 30).Sinistra(d.UM3, 2);
      // The quantity and the amount without their sign: the sign position says it.
      r.Numero(std::fabs(v.quantita), 2, 7, QStringLiteral("QTY"));
      r.Numero(v.prezzo, decimali, 9, QStringLiteral("PRICE"));
      r.Numero(std::fabs(v.importo), decimali, 9, QStringLiteral("AMOUNT"));
      r.Testo(QStringLiteral("0000")).Testo(vatz).Zeri(iva, 2, QStringLiteral("VAT")).Spazi(1);
      r.Testo(v.omaggio ? QStringLiteral("6") : QStringLiteral("1")).Spazi(17);
      r.Testo(v.quantita < 0.0 || nota ? QStringLiteral("1") : QStringLiteral(" ")).Spazi(22);
      break;
    }
    case 3:
      r.SinistraEsatto(v.codice, 15, codice).Sinistra(descrizione, 30).Sinistra(d.UM3, 2);
      r.Numero(v.quantita, 2, 7, QStringLiteral("QTY"));
      r.Numero(v.prezzo, 3, 9, QStringLiteral("PRICE"));
      r.Numero(v.importo, 2, 9, QStringLiteral("AMOUNT"));
      r.Testo(QStringLiteral("0000")).Testo(vatz).Zeri(iva, 2, QStringLiteral("VAT")).Spazi(1);
      r.Testo(nota ? QStringLiteral("R") : QStringLiteral(" ")).Spazi(12);
      break;
    case 4:
      r.Destra(v.codice, 15, codice).Sinistra(descrizione, 30).Sinistra(d.UM3, 2);
      r.Numero(v.quantita, 2, 7, QStringLiteral("QTY"));
      r.Numero(v.prezzo, 2, 9, QStringLiteral("PRICE"));
      r.Numero(v.importo, 3, 9, QStringLiteral("AMOUNT"));
      r.Testo(QStringLiteral("0000")).Testo(vatz).Zeri(iva, 2, QStringLiteral("VAT")).Spazi(1);
      r.Testo(v.omaggio ? QStringLiteral("6") : QStringLiteral("1")).Spazi(12);
      break;
    case 7: {
      const QString campo42 = FxpCampoArticolo(v.codice, 42).left(3);
      r.SinistraEsatto(v.codice, 15, codice).Sinistra(descrizione, 30).Sinistra(d.UM3, 2);
      r.Numero(v.quantita, 2, 7, QStringLiteral("QTY"));
      r.Numero(v.prezzo, 3, 9, QStringLiteral("PRICE"));
      r.Numero(v.importo, 2, 9, QStringLiteral("AMOUNT")).Spazi(1);
      r.Zeri(campo42, 3, QStringLiteral("42")).Spazi(1);
      r.Zeri(iva, 2, QStringLiteral("VAT")).Spazi(1);
      r.Testo(nota ? QStringLiteral("2") : v.omaggio ? QStringLiteral("6") : QStringLiteral("1"));
      r.Spazi(40);
      break;
    }
    default:
      break;
  }
  righe.append(r.Testo());
}

void FxpComposizione::Componi() {
  bool testata = false;
  for (const ARTC& riga : doc_.Righe) {
    FxpRiferimento rif;
    if (FxpLeggiRiferimento(riga, t_, rif)) {
      Testata(rif);
      testata = true;
      continue;
    }
    if (SoloRigheValorizzateOk && !DiversoDaZero(riga.REC.QTA1)) continue;
    if (!testata) {
      FxpRiferimento vuoto;
      vuoto.puntoVendita = t_.RISPOSTE3[6].trimmed();
      Testata(vuoto);
      testata = true;
    }
    Riga(FxpValoriRiga(doc_, riga));
  }
}

// "Confermi esportazione su Filconad" and the file name in double quotes.
bool FxpConferma(const QString& nomeFile) {
  return PoniDomanda(
             QString(),
             QStringLiteral("Confermi esportazione su Filconad \"") + nomeFile + QLatin1Char('"'),
             false, false) == 1;
}

// One checked save of the records, up to three attempts: the file replaced whole, or, with one
// file for every invoice, its old bytes followed by the new ones. An existing file that cannot
// be read is never replaced, so the documents already in it are not lost.
bool FxpScriviFile(const QString& nomeFile, const QByteArray& dati) {
  // The output folder of a new data folder may not exist yet; a folder that cannot be made
  // shows up as the failed writes below.
  platform::CreaCartella(CartellaFile(nomeFile));
  for (int tentativo = 0; tentativo < 3; ++tentativo) {
    QByteArray tutto;
    if (FilconadUnicoOk && platform::EsisteFile(nomeFile) &&
        !platform::LeggiFileIntero(nomeFile, tutto)) {
      ControllaIOScrittura(QStringLiteral("Filconad ") + nomeFile);
      continue;
    }
    tutto += dati;
    const bool scritto = platform::SalvaFileIntero(nomeFile, tutto);
    if (ControllaIOScrittura(QStringLiteral("Filconad ") + nomeFile) && scritto) return true;
  }
  return false;
}

// Composes, writes and reports: the common end of the fixed layouts.
EsitoFilconad FxpScrivi(const Documento& doc, const QString& nomeFile, bool componiOk,
                        const QStringList& righe, const QStringList& difetti, bool messaggio) {
  if (!componiOk) {
    ErroreConSuffisso(QStringLiteral("File Filconad non creato: dati che non entrano nel "
                                     "tracciato record"),
                      QStringLiteral("\n") + difetti.join(QLatin1Char('\n')));
    return EsitoFilconad::NonScritto;
  }
  Q_UNUSED(doc);
  QByteArray byte;
  for (const QString& r : righe) byte += platform::AWindows1252(r) + "\r\n";
  if (!FxpScriviFile(nomeFile, byte)) {
    ErroreConSuffisso(QStringLiteral("Scrittura su "), nomeFile);
    return EsitoFilconad::NonScritto;
  }
  if (messaggio) MostraTesto(QStringLiteral("Fine scrittura su file"));
  return EsitoFilconad::Scritto;
}

}  // namespace

bool ComponiFilconad(const Documento& doc, int tipo, const QString& codiceFornitore,
                     const QString& codiceCooperativa, QStringList& righe, QStringList& difetti) {
  FxpComposizione c(doc, tipo, codiceFornitore.trimmed(), codiceCooperativa.trimmed());
  c.Componi();
  righe = c.righe;
  difetti = c.difetti;
  return difetti.isEmpty();
}

bool ComponiFilconadTipo6(const Documento& doc, const QString& codiceFornitore, QStringList& righe,
                          QStringList& difetti) {
  righe.clear();
  difetti.clear();
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const QString documento = FxpNomeDocumento(t);
  const QString num = TogliZeriIniziali(FxpSenzaPuntiSpazi(NumeroDocStampa(t)));
  const QString dat = FxpAnnoMeseGiorno(t.DGG, t.DMM, t.DAA);
  const QString codiceRecord = t.NotaCreditoOk ? QStringLiteral("36") : QStringLiteral("01");
  FxpRiferimento rif;
  rif.puntoVendita = t.RISPOSTE3[6].trimmed();
  for (const ARTC& riga : doc.Righe) {
    FxpRiferimento letto;
    if (FxpLeggiRiferimento(riga, t, letto)) {
      rif = letto;
      continue;
    }
    if (SoloRigheValorizzateOk && !DiversoDaZero(riga.REC.QTA1)) continue;
    const FxpRiga v = FxpValoriRiga(doc, riga);
    QString pv = rif.puntoVendita;
    if (pv.size() == 6) pv += QStringLiteral("01");
    QString campo42 = FxpCampoArticolo(v.codice, 42);
    if (campo42.isEmpty()) campo42 = QStringLiteral("0001");
    FxpRecord r(documento, difetti);
    r.DestraTagliato(codiceFornitore.trimmed(), 6).Testo(dat).Zeri(num, 6, QStringLiteral("NUM"));
    r.Zeri(FxpDataRiferimento(rif.data), 6, QStringLiteral("RDAT"));
    r.Zeri(rif.numero, 5, QStringLiteral("RNUM")).Destra(pv, 8, QStringLiteral("PV"));
    r.Testo(codiceRecord).Destra(FxpSenzaPuntiSpazi(v.codice), 6, QStringLiteral("CODE"));
    r.Numero(v.quantita, 2, 7, QStringLiteral("QTY")).Zeri(campo42, 4, QStringLiteral("42"));
    r.Numero(v.prezzo, 5, 9, QStringLiteral("PRICE")).Sinistra(riga.REC.DSCR.trimmed(), 30);
    r.Testo(QStringLiteral("1")).Spazi(32);
    righe.append(r.Testo());
  }
  return difetti.isEmpty();
}

EsitoFilconad EsportaFilconad(const Documento& doc, const QString& parteNome,
                              const QString& codiceFornitore, const QString& codiceCooperativa,
                              bool silenzioso, int tipo) {
  // Types 6 and 9 have no layout of their own here (the driver sends them elsewhere).
  if (tipo < 1 || tipo > 11 || tipo == 6 || tipo == 9) {
    MostraErrore(QStringLiteral("Tracciato Record non previsto = ") + QString::number(tipo));
    return EsitoFilconad::NonScritto;
  }
  const QString nomeFile = NomeFileFilconad(parteNome);
  if (!silenzioso && !FxpConferma(nomeFile)) return EsitoFilconad::Annullato;
  QStringList righe, difetti;
  const bool ok = ComponiFilconad(doc, tipo, codiceFornitore, codiceCooperativa, righe, difetti);
  return FxpScrivi(doc, nomeFile, ok, righe, difetti, !silenzioso);
}

EsitoFilconad EsportaFilconadTipo6(const Documento& doc, const QString& parteNome,
                                   const QString& codiceFornitore) {
  const QString nomeFile = NomeFileFilconad(parteNome);
  if (!FxpConferma(nomeFile)) return EsitoFilconad::Annullato;
  QStringList righe, difetti;
  const bool ok = ComponiFilconadTipo6(doc, codiceFornitore, righe, difetti);
  return FxpScrivi(doc, nomeFile, ok, righe, difetti, true);
}

EsitoFilconad EsportaDocumentoFilconad(const Documento& doc, const QString& parteNome,
                                       bool silenzioso) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  QString codici;
  int tipo = 0;
  if (PiuCodiciFornitoreOk) {
    codici = t.RISPOSTE3[28];
    const QString testoTipo = t.RISPOSTE3[29].trimmed();
    if (SoloCifre(testoTipo).isEmpty()) {
      MostraErrore(
          QStringLiteral("Tracciato Record Filconad non definito nella testata del documento") +
          QStringLiteral(" (sul Dato Aggiuntivo N. ") + QString::number(29) + QLatin1Char(')'));
      return EsitoFilconad::NonScritto;
    }
    bool ok = false;
    tipo = testoTipo.toInt(&ok);
    if (!ok) {
      MostraErrore(QStringLiteral("Valore numerico errato (") + testoTipo + QLatin1Char(')'));
      tipo = 0;
    }
  } else {
    codici = CodiceFornitoreGdo;
    tipo = TipoTracciatoFilconad;
    if (tipo <= 0) {
      MostraErrore(
          QStringLiteral("Tipo Record Filconad non definito nella scheda \"Filconad/EDI\""));
      return EsitoFilconad::NonScritto;
    }
  }
  const QStringList campi = codici.split(QLatin1Char('|'));
  const QString forn = campi.value(0).trimmed();
  const QString coop = campi.value(1).trimmed();

  EsitoFilconad esito = EsitoFilconad::NonScritto;
  if (tipo == 9) {
    esito = ServiziScambioDati().EsportaFatturaEuritmo(doc, forn) ? EsitoFilconad::Scritto
                                                                  : EsitoFilconad::NonScritto;
  } else if (tipo == 6) {
    esito = EsportaFilconadTipo6(doc, parteNome, forn);
  } else if (tipo <= 100) {
    esito = EsportaFilconad(doc, parteNome, forn, coop, silenzioso, tipo);
  } else {
    esito =
        ServiziScambioDati().EsportaFilconadTracciato(doc, parteNome, forn, coop, silenzioso, tipo)
            ? EsitoFilconad::Scritto
            : EsitoFilconad::NonScritto;
  }

  // The exchange log says what happened (the log puts the date, time and user in front): an
  // export declined or stopped is not logged as done.
  QString riga = QStringLiteral("   Filconad TpRec=") + QString::number(tipo) +
                 QStringLiteral("  CodForn=\"") + forn + QStringLiteral("\"  CodCoop=\"") + coop +
                 QStringLiteral("\"    Doc ") + RiferimentoLogDoc(doc);
  if (esito == EsitoFilconad::Annullato) riga += QStringLiteral("  annullata");
  if (esito == EsitoFilconad::NonScritto) riga += QStringLiteral("  non scritta");
  ScriviLog(LogEcom, riga, 0);
  return esito;
}

}  // namespace qo
