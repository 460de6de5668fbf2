/*
 * Turns one document into FILCONAD fixed-width records, as a customisable layout describes them,
 * and writes them to a file. The export functions check the layout type and load the layout;
 * ScriviFilconad asks for confirmation, has the records composed and writes them in one go.
 * FcdScrittura does the composing: it walks the document rows, opens a header at each document
 * reference, writes a detail record per remaining row and ends with the totals. Each field goes
 * from its catalogue number to a text, then through FormattaCampoFilconad to its exact width.
 * Defects are collected along the way, and a single one stops the file from being written.
 */
#include "exchange/filconad/filconad_writer.h"

#include "exchange/date_codes.h"

#include "document_output/filconad_list.h"
#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/description_marks.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/values/value_checks.h"

#include <QDate>

#include <cmath>

namespace qo {

namespace {

QString FcdNumero(double valore) {
  return FormattaNumero(30, false, valore);
}

QString FcdData(int giorno, int mese, int anno) {
  return FormattaData(giorno, mese, anno);
}

// "0012/A" becomes "12/A"; a text made only of zeros becomes empty, and ScriviRecord then uses the
// layout's default.
QString FcdSenzaZeriIniziali(const QString& testo) {
  QString t = testo.trimmed();
  while (t.startsWith(QLatin1Char('0'))) t.remove(0, 1);
  return t;
}

// One run of the writer on one document.
class FcdScrittura {
 public:
  // Document, layout and data are held by reference and must outlive the object. One object serves
  // one run, since the counter and the collected records are not reset.
  FcdScrittura(const Documento& doc, const TracciatoFilconad& t, const DatiScritturaFilconad& d)
      : doc_(doc), t_(t), d_(d), te_(doc.Testata.REC) {
    puntoVendita_ = te_.RISPOSTE3[6];
  }

  bool Componi(QStringList& righe, QStringList& difetti);

 private:
  void NuovaTestataFilconad(const QString& numero, const QString& data);
  void ScriviRecord(const QList<RigaTracciato>& layout, bool dettaglio);
  QString DatoTestata(int n, const RigaTracciato& riga);
  QString DatoDettaglio(int n, const RigaTracciato& riga, int ordinale);
  // Reads an article field for the current row, so riga_ must be set. A row without an article
  // code gives an empty text and no lookup.
  QString Articolo(int campo) const {
    const QString codice = riga_->REC.CodArt.trimmed();
    return codice.isEmpty() ? QString() : CampoArticoloCodice(codice, campo);
  }
  // A field of type "N" gets the plain number NUM_FATT. Other types get the number as printed,
  // which may hold more than digits, without its leading zeros.
  QString NumeroDocumento(const RigaTracciato& riga) const {
    if (riga[ColTipoDato].trimmed().toUpper() == QStringLiteral("N"))
      return QString::number(te_.NUM_FATT);
    return FcdSenzaZeriIniziali(NumeroDocStampa(te_));
  }
  QString NomeDocumento() const {
    QString numero = NumeroDocStampa(te_).trimmed();
    if (numero.isEmpty()) numero = QString::number(te_.NUM_FATT);
    return QStringLiteral("Documento N. ") + numero + QStringLiteral(" del ") +
           FcdData(te_.DGG, te_.DMM, te_.DAA);
  }

  const Documento& doc_;
  const TracciatoFilconad& t_;
  const DatiScritturaFilconad& d_;
  const Rec_TestFatt2v& te_;
  // Raised by NuovaTestataFilconad even when the header record is off, and replaced by the user's
  // entry when the layout holds field 382.
  int contatore_ = 0;
  // Becomes true only once a header record has been handled. Until then Componi still opens a
  // header without reference, and field 382 still asks for the number.
  bool testataScritta_ = false;
  QString rifNumero_, rifData_, puntoVendita_;
  // Net unit price of the current row. Componi sets it before the detail record is written, as
  // fields 7 and 8 read it.
  double prezzoNetto_ = 0.0;
  const ARTC* riga_ = nullptr;
  QStringList righe_;
  QStringList difetti_;
};

QString FcdScrittura::DatoTestata(int n, const RigaTracciato& riga) {
  const Rec_TestFatt2v& t = te_;
  if (n >= 321 && n <= 336) {
    const int k = (n - 321) / 4 + 1;
    switch ((n - 321) % 4) {
      case 0:
        return FcdNumero(t.ALQ_IVA[k]);
      case 1:
        return CodiceNaturaIva(t.ALQ_IVA[k]);
      case 2:
        return FcdNumero(t.TOTALI_IMP[k]);
      default:
        return FcdNumero(ImportoRiepilogoIva(t, k));
    }
  }
  // Field 349 reads RISPOSTE3[1] and field 381 reads RISPOSTE3[33].
  if (n >= 349 && n <= 381) return t.RISPOSTE3[n - 348];
  // Shared by fields 339, 340 and 347, which add the discount, nothing and the tax to it.
  const double netto = t.TotaleAcconti + t.TOT_NON_SOGG + t.TOT_IMPONIBILE - t.SPEBOLLI;
  switch (n) {
    case 301:
      return riga[ColDefault].trimmed().isEmpty() ? QStringLiteral("01") : riga[ColDefault];
    case 302:
      return QString::number(contatore_);
    case 303:
      return NumeroDocumento(riga);
    case 304:
      return FcdData(t.DGG, t.DMM, t.DAA);
    case 305:
      return rifNumero_;
    case 306:
      return rifData_;
    case 307:
      return d_.CodiceFornitore;
    case 309:
      return t.RISPOSTE3[27];
    case 310:
      return d_.CodiceCooperativa;
    case 311:
      return puntoVendita_;
    case 313:
      // The default cell holds a list here: its first entry is for credit notes, the second for
      // document types 1 and 5, the third for the rest.
      return ScegliValoreLista(t.NotaCreditoOk, doc_.Tipo == 1 || doc_.Tipo == 5, riga[ColDefault]);
    case 314:
      return riga[ColDefault].trimmed().isEmpty() ? QStringLiteral("EUR") : riga[ColDefault];
    case 316:
      return FcdNumero(t.TOT_FATTURA);
    case 317:
      return FcdNumero(t.TOT_IMPONIBILE);
    case 318:
      return FcdNumero(t.TOT_IMPOSTA);
    case 319:
      return FcdNumero(t.TOT_SCONTOF);
    case 320:
      return FcdNumero(t.TOT_NON_SOGG);
    case 337: {
      // Discount as a percentage of the amount before discount: 900 taxable and 100 discount give
      // 100 / 1000 * 100 = 10. A zero sum gives 0 instead of a division by zero.
      const double divisore = t.TOT_IMPONIBILE + t.TOT_SCONTOF;
      return FcdNumero(divisore == 0.0 ? 0.0 : t.TOT_SCONTOF / divisore * 100.0);
    }
    case 338:
      return FcdNumero(SommaColliRighe(doc_.Righe.Testa));
    case 339:
      return FcdNumero(netto + t.TOT_SCONTOF);
    case 340:
      return FcdNumero(netto);
    case 341:
      return FcdNumero(t.TotaleMerce);
    case 342:
      return FcdNumero(t.TotalePeso);
    case 343:
      return FcdNumero(SommaQuantitaRighe(doc_.Righe));
    case 344:
      return FcdNumero(t.TotaleAcconti);
    case 345:
      return FcdNumero(t.TotaleOmaggio);
    case 346:
      return FcdNumero(TotaleDocumentoLordo(doc_));
    case 347:
      return FcdNumero(netto + t.TOT_IMPOSTA);
    case 348:
      return FcdNumero(t.TOT_FATTURA - t.TOT_NON_SOGG);
    case 382:
      // Asked once per run while the header record is in use (before its first record),
      // for every record that holds it otherwise.
      if (!testataScritta_)
        contatore_ = LeggiIntero(QStringLiteral("Filconad"), QStringLiteral("Numero Progressivo"),
                                 contatore_);
      return QString::number(contatore_);
    case 383:
      return FcdData(t.RgG, t.RgM, t.RgA);
    case 384:
      return t.DestFattNom1;
    case 385:
      return t.DestFattNom2;
    case 386:
      return t.DestFattInd;
    case 387:
      return t.Cap + QLatin1Char(' ') + t.DestFattCit + QLatin1Char(' ') + t.Prov;
    case 388:
      return t.Cap;
    case 389:
      return t.DestFattCit;
    case 390:
      return t.Prov;
    case 391:
      return t.DestMercNom;
    case 392:
      return t.DestMercInd;
    case 393:
      return t.DestMercCit;
    case 394:
      return t.NomeDoc;
    case 395:
      return t.PartitaIva;
    case 396:
      return t.CodiceFisc;
    default:
      return QString();  // 300, 308, 312, 315 and numbers outside the catalogue
  }
}

QString FcdScrittura::DatoDettaglio(int n, const RigaTracciato& riga, int ordinale) {
  // Header fields may also stand in a detail record. They show the state left by the latest
  // reference row, such as its number, date and point of sale.
  if (n >= 300) return DatoTestata(n, riga);
  const Rec_DettFatt2v& r = riga_->REC;
  const bool nota = te_.NotaCreditoOk;
  const bool omaggio = r.PRZ == 0.0 || RigaOmaggio(riga_);
  if (n >= 26 && n <= 31) return r.ColAgg2[n - 25];
  // Carries on where fields 26 to 31 stop: 31 reads ColAgg2[6] and 49 reads ColAgg2[7].
  if (n >= 49 && n <= 54) return r.ColAgg2[n - 42];
  if (n >= 34 && n <= 38) return Articolo(n - 28);
  switch (n) {
    case 1:
      return riga[ColDefault].trimmed().isEmpty() ? QStringLiteral("02") : riga[ColDefault];
    case 2:
      return QString::number(contatore_);
    case 3: {
      QString codice;
      CodiceSenzaSuffisso(r.CodArt, codice);
      return codice;
    }
    case 4:
      return r.DSCR;
    case 5:
      return r.UM3;
    case 6:
      return FcdNumero(r.QTA1);
    case 7:
      return FcdNumero(prezzoNetto_);
    case 8:
      // Uses the net price already rounded by Componi, so the amount agrees with the unit price in
      // field 7.
      return FcdNumero(r.QTA1 * prezzoNetto_);
    case 9:
      return Articolo(42);
    case 10:
      return ScegliValoreLista(NormalizzaPerc(r.IVA3) == 0.0, true, riga[ColDefault]);
    case 11:
      return FcdNumero(NormalizzaPerc(r.IVA3));
    case 12:
      // The credit note is tested first, so a free row of a credit note takes the first entry and
      // not the second.
      return ScegliValoreLista(nota, omaggio, riga[ColDefault]);
    case 13:
      return ScegliValoreLista(omaggio, true, riga[ColDefault]);
    case 14:
      return NumeroDocumento(riga);
    case 21:
      return ScegliValoreLista(nota, true, riga[ColDefault]);
    case 22:
      return FcdNumero(r.PRZ);
    case 23:
      return FcdData(te_.DGG, te_.DMM, te_.DAA);
    case 24:
      return riga_->REC.CodArt.trimmed().isEmpty() ? QString()
                                                   : SecondoCodiceArticolo(r.CodArt.trimmed());
    case 25:
      return Articolo(14);
    case 33:
      return FcdNumero(r.Ncolli);
    case 39:
      return Articolo(79);
    case 40:
      return Articolo(48);
    case 41:
      return Articolo(50);
    case 42:
      return Articolo(51);
    case 43:
      return Articolo(53);
    case 44:
      return Articolo(56);
    case 45:
      return Articolo(63);
    case 46:
      return Articolo(82);
    case 47:
      // Tells by a code what field 48 leaves out. For a quantity of -3, this field gives the first
      // entry of its list and field 48 gives 3.
      return ScegliValoreLista(r.QTA1 < 0.0 || nota, true, riga[ColDefault]);
    case 48:
      return FcdNumero(std::fabs(r.QTA1));
    case 55:
      // The ordinal of the field's own row in the detail layout.
      return QString::number(ordinale);
    default:
      return QString();
  }
}

// Joins the formatted fields in layout order into one record. A layout with no row in use adds no
// record, not even an empty line.
void FcdScrittura::ScriviRecord(const QList<RigaTracciato>& layout, bool dettaglio) {
  const int n = RigheUsateTracciato(layout);
  if (n == 0) return;
  QString record;
  for (int i = 0; i < n; ++i) {
    const RigaTracciato& riga = layout.at(i);
    const int numero = NumeroCampoFilconad(riga[ColNomeCampo]);
    QString dato = dettaglio ? DatoDettaglio(numero, riga, i + 1) : DatoTestata(numero, riga);
    // For these fields the default cell holds the list of choices for ScegliValoreLista. Used as a
    // fallback value, it would put the whole comma-separated list into the record.
    const bool codificato =
        (numero == 313) ||
        (dettaglio && (numero == 12 || numero == 13 || numero == 21 || numero == 47));
    if (dato.isEmpty() && !codificato) dato = riga[ColDefault];
    // A defect does not stop the record, so one run gathers the defects of the whole document and
    // the user sees them together.
    QString difetto;
    record += FormattaCampoFilconad(dato, riga, t_.OpzioneNumerici, &difetto);
    if (!difetto.isEmpty())
      difetti_.append(NomeDocumento() + QStringLiteral(", campo \"") +
                      riga[ColNomeCampo].trimmed() + QStringLiteral("\": ") + difetto);
  }
  righe_.append(record);
}

void FcdScrittura::NuovaTestataFilconad(const QString& numero, const QString& data) {
  rifNumero_ = numero.trimmed();
  rifData_ = data.trimmed();
  const qsizetype pv = rifData_.toUpper().indexOf(QStringLiteral("PV"));
  // The point of sale may follow "PV" in the date text: "12/03/24 PV 0045" gives "0045", cut at 30
  // characters. Without "PV" it goes back to the document's own value, so one from an earlier
  // reference is not carried over.
  puntoVendita_ = pv >= 0 ? rifData_.mid(pv + 2).trimmed().left(30) : te_.RISPOSTE3[6];
  // Raised before the record is written, so that its own counter fields show the new number. It
  // also counts with the header record off, because detail fields can show it.
  ++contatore_;
  if (t_.TestataOk) {
    ScriviRecord(t_.Testata, false);
    testataScritta_ = true;
  }
}

bool FcdScrittura::Componi(QStringList& righe, QStringList& difetti) {
  for (const ARTC& riga : doc_.Righe) {
    riga_ = &riga;
    QString data, numero;
    // A row whose description is read as a document reference opens a new header and yields no
    // detail record. The function fills the date before the number, while NuovaTestataFilconad
    // takes them the other way round.
    if (LeggiRifDocumento(riga.REC.DSCR, !t_.NumeroDdtAlfanumericoOk, true, data, numero) == 1) {
      NuovaTestataFilconad(numero, data);
      continue;
    }
    // Tested after the reference, because a reference row must open its header whatever its
    // quantity.
    if (SoloRigheValorizzateOk && !DiversoDaZero(riga.REC.QTA1)) continue;
    // Rows that come before any reference still need a header in front of them. It is written
    // once, with empty reference number and date.
    if (!testataScritta_ && t_.TestataOk) NuovaTestataFilconad(QString(), QString());
    double prezzo = riga.REC.PRZ * FattoreSconti(riga.REC.SC1, riga.REC.SC2, riga.REC.SC_3);
    // Where prices include VAT, the tax is taken out after the discounts and before the rounding:
    // 12.20 with a factor of 1.22 becomes 10.
    if (PrezziIvaInclusa(doc_.Tipo)) prezzo /= FattorePerc(riga.REC.IVA3);
    prezzoNetto_ = ArrotondaPerCodice(15, false, prezzo);
    if (t_.DettaglioOk) ScriviRecord(t_.Dettaglio, true);
  }
  // The totals belong to no row. They go through DatoTestata, where detail field numbers yield an
  // empty text and so the layout's default.
  riga_ = nullptr;
  if (t_.TotaliOk) ScriviRecord(t_.Totali, false);
  // Both lists are handed over even when there are defects; the result tells the caller whether
  // the records may be used.
  righe = righe_;
  difetti = difetti_;
  return difetti_.isEmpty();
}

// One checked write of the whole document: appended with one file for every document,
// else the file replaced whole. An existing file that cannot be appended to is never
// replaced, so the documents already in it are not lost.
bool FcdScriviFile(const QString& nomeFile, const QByteArray& dati) {
  // The output folder of a new data folder may not exist yet; a folder that cannot be made
  // shows up as the failed writes below.
  platform::CreaCartella(CartellaFile(nomeFile));
  for (int tentativo = 0; tentativo < 3; ++tentativo) {
    const bool scritto = FilconadUnicoOk ? platform::AccodaAFile(nomeFile, dati)
                                         : platform::SalvaFileIntero(nomeFile, dati);
    // The check stands first so that it runs after each attempt, failed ones included. An attempt
    // counts only if both the check and the write succeed, and after three the caller gets false.
    if (ControllaIOScrittura(QStringLiteral("Filconad ") + nomeFile) && scritto) return true;
  }
  return false;
}

}  // namespace

// Codes outside 1 to 9 return the trimmed text untouched. Within that range the text must be a
// real date: 31/02/2024 gives the marker "**Errore**", which then goes into the field like any
// other text.
QString TrasformaData(const QString& testo, int codice, const QString& riempi) {
  const QString t = testo.trimmed();
  if (t.isEmpty() || codice < 1 || codice > 9) return t;
  int g = 0, m = 0, a = 0;
  // A text without digits, or a day the calendar does not have, is no date (the reading
  // alone completes missing parts and takes any day number).
  bool cifre = false;
  for (const QChar c : t) cifre = cifre || c.isDigit();
  if (!cifre || !LeggiData(t, g, m, a) || !QDate(a, m, g).isValid())
    return QStringLiteral("**Errore**");
  // Code 1 keeps the date as it was typed, but only after it has passed the check above.
  if (codice == 1) return t;
  const QString s = riempi.isEmpty() ? QString() : QString(riempi.at(0));
  return DataConCodice(g, m, a, codice, s);
}

QString FormattaDecimali(const QString& testo, int decimali) {
  // Format codes indexed by the number of decimals. The zeros at 5 and 7 mark counts without a
  // code of their own, handled separately below.
  static const int codici[9] = {0, 22, 12, 15, 18, 0, 27, 0, 31};
  QString risultato = testo;
  if (decimali == 5 || decimali == 7) {
    // Five decimals are made from the code for six, and seven from the code for eight, by dropping
    // the last character. The last decimal kept is therefore cut, not rounded: 1,234567 becomes
    // 1,23456.
    const int codice = decimali == 5 ? 27 : 31;
    risultato = FormattaNumero(codice, false, ConvertiReale(testo, codice));
    risultato.chop(1);
  } else if (decimali >= 1 && decimali <= 8) {
    RiformattaNumeroAvvisa(testo, codici[decimali], risultato);
  }
  return risultato;
}

// With the list "A,B,C", primo gives A, otherwise secondo gives B, otherwise C. A missing or empty
// entry gives one blank, so the result is never empty. Callers that pass true for secondo use only
// the first two entries.
QString ScegliValoreLista(bool primo, bool secondo, const QString& lista) {
  const QStringList parti = lista.split(QLatin1Char(','));
  auto parte = [&parti](int i) { return i < parti.size() ? parti.at(i) : QString(); };
  const QString valore = primo ? parte(0) : secondo ? parte(1) : parte(2);
  return valore.isEmpty() ? QStringLiteral(" ") : valore;
}

QString FormattaCampoFilconad(const QString& valore, const RigaTracciato& riga, int opzioneNumerici,
                              QString* difetto) {
  if (difetto) difetto->clear();
  const int l = InteroCellaTracciato(riga[ColLunghezza]);
  // A field without a positive length takes no room in the record, and its value is not checked.
  if (l <= 0) return QString();
  const QString tipo = riga[ColTipoDato].trimmed().toUpper();
  // Type "NO" fills its width with blanks whatever the value, which keeps the following fields in
  // place.
  if (tipo == QStringLiteral("NO")) return QString(l, QLatin1Char(' '));
  QString testo = valore;
  const bool numerico = tipo == QStringLiteral("N");
  if (numerico) {
    if (!riga[ColArrTrasf].trimmed().isEmpty())
      testo = FormattaDecimali(testo, InteroCellaTracciato(riga[ColArrTrasf]));
    if (opzioneNumerici > 0) {
      testo.remove(QLatin1Char(' '));
      // Thousands dots must go before the comma is turned into a dot, or the new decimal point
      // would be removed too. "1.234,50" becomes "1234,50" with option 1, "1234.50" with 2 and
      // "123450" with 3.
      testo.remove(QLatin1Char('.'));
      if (opzioneNumerici == 2) testo.replace(QLatin1Char(','), QLatin1Char('.'));
      if (opzioneNumerici == 3) testo.remove(QLatin1Char(','));
    }
  } else if (tipo == QStringLiteral("D")) {
    testo = TrasformaData(testo, InteroCellaTracciato(riga[ColArrTrasf]), riga[ColRiempiCon]);
  } else {
    testo = TrasformaTesto(testo, InteroCellaTracciato(riga[ColArrTrasf]));
  }
  // Prefix and suffix count towards the width. In a field of 8, a prefix of 2 characters leaves 6
  // for the value.
  const QString composto = riga[ColPrefisso] + testo + riga[ColSuffisso];
  // A number is never cut: its leading digits or its decimals would go unnoticed.
  if (numerico && difetto && composto.trimmed().size() > l)
    *difetto = QStringLiteral("il valore ") + composto.trimmed() +
               QStringLiteral(" non entra nella lunghezza ") + QString::number(l);
  // Text and dates that are too long lose their end here without any message; for numbers the
  // defect has already been recorded.
  testo = composto.left(l);
  const QString allinea = riga[ColAllinea].trimmed();
  const QChar riempi = riga[ColRiempiCon].isEmpty() ? QLatin1Char(' ') : riga[ColRiempiCon].at(0);
  const bool corto = testo.size() < l;
  int modo = -1;  // AllineaConCarattere: 1 fills on the left, 2 both sides, 0 on the right
  // The layout's codes differ from those of the function: 1 fills on the right, 3 on the left.
  // "42" in a width of 6 with fill "0" becomes "420000" with 1 and "000042" with 3.
  if (corto && allinea == QStringLiteral("1")) modo = 0;
  if (corto && allinea == QStringLiteral("2")) modo = 2;
  if (corto && allinea == QStringLiteral("3")) modo = 1;
  // Any other alignment (blank, or a value outside 1..3) pads with blanks on the left, so the
  // field always takes its width and the fields after it keep their positions.
  const QString campo =
      modo >= 0 ? AllineaConCarattere(testo, l, riempi, modo) : AllineaDestra(testo, l);
  if (numerico && difetto && difetto->isEmpty() && testo.trimmed().contains(QLatin1Char('-'))) {
    // The sign must stand before every fill character of the field, else the record
    // carries a "-" inside its digits.
    const qsizetype segno = campo.indexOf(QLatin1Char('-'));
    // "-5" in a width of 5 filled with zeros on the left becomes "000-5" and is a defect; filled
    // with blanks it passes. The scan starts after the length of the prefix, whose characters may
    // precede the sign.
    for (qsizetype i = riga[ColPrefisso].size(); i < segno; ++i)
      if (campo.at(i) != QLatin1Char(' ')) {
        *difetto = QStringLiteral("valore negativo ") + testo.trimmed() +
                   QStringLiteral(" in un campo senza segno");
        break;
      }
  }
  return campo;
}

// Composes the records without touching the output file. It can still open a dialog, when the
// layout holds the counter field 382.
bool ComponiFilconad(const Documento& doc, const TracciatoFilconad& tracciato,
                     const DatiScritturaFilconad& dati, QStringList& righe, QStringList& difetti) {
  FcdScrittura scrittura(doc, tracciato, dati);
  return scrittura.Componi(righe, difetti);
}

bool ScriviFilconad(const Documento& doc, const TracciatoFilconad& tracciato,
                    const DatiScritturaFilconad& dati) {
  const QString nomeFile = NomeFileFilconad(dati.ParteNome);
  // The question comes before the composing, so a refusal also spares the user the request for the
  // counter. Silenzioso drops this question and the closing message, but errors are still shown.
  if (!dati.Silenzioso &&
      PoniDomanda(QString(),
                  QStringLiteral("Confermi esportazione su File \"") + nomeFile + QLatin1Char('"'),
                  false, false) != 1)
    return false;
  QStringList righe, difetti;
  // With any defect nothing is written, and all the defects are listed in one message.
  if (!ComponiFilconad(doc, tracciato, dati, righe, difetti)) {
    ErroreConSuffisso(QStringLiteral("File Filconad non creato: dati che non entrano nel "
                                     "tracciato record"),
                      QStringLiteral("\n") + difetti.join(QLatin1Char('\n')));
    return false;
  }
  QByteArray byte;
  // The whole document is built in memory first, so that it goes out in a single write.
  // Windows-1252 uses one byte per character, which keeps the field widths the same in bytes, and
  // each record ends with CR LF.
  for (const QString& r : righe) byte += platform::AWindows1252(r) + "\r\n";
  if (!FcdScriviFile(nomeFile, byte)) {
    ErroreConSuffisso(QStringLiteral("Scrittura su "), nomeFile);
    return false;
  }
  if (!dati.Silenzioso) MostraTesto(QStringLiteral("Fine scrittura su file"));
  return true;
}

bool EsportaFilconadDocumento(const Documento& doc, const DatiScritturaFilconad& dati) {
  const QString tipo =
      QStringLiteral("(Tipo = ") + QString::number(dati.TipoTracciato) + QLatin1Char(')');
  // Customisable layouts are numbered from 101, so a type up to 100 has no layout file to look
  // for.
  if (dati.TipoTracciato <= 100) {
    ErroreConSuffisso(QStringLiteral("Tipo Tracciato Record errato "), tipo);
    return false;
  }
  const QString file = NomeFileTracciato(dati.TipoTracciato);
  if (file.isEmpty()) {
    ErroreConSuffisso(QStringLiteral("File Tracciato Record non definito "), tipo);
    return false;
  }
  TracciatoFilconad tracciato;
  // Starts as not read, so the export goes on only if the loading explicitly reports success.
  EsitoLetturaTracciato esito = EsitoLetturaTracciato::NonLetto;
  CaricaTracciatoPfc(file, tracciato, CaricaCatalogoCampi(), &esito);
  // A layout that cannot be read whole writes nothing: an empty or partial file would pass
  // for the document's records.
  if (esito != EsitoLetturaTracciato::Letto) {
    ErroreTreParti(esito == EsitoLetturaTracciato::NonLetto
                       ? QStringLiteral("File Tracciato Record non leggibile ")
                       : QStringLiteral("File Tracciato Record danneggiato "),
                   tipo,
                   QStringLiteral(": ") + file + QStringLiteral("\nFile Filconad non creato."));
    return false;
  }
  return ScriviFilconad(doc, tracciato, dati);
}

bool EsportaFilconadTracciato(const Documento& doc, const QString& parteNome,
                              const QString& codiceFornitore, const QString& codiceCooperativa,
                              bool silenzioso, int tipo) {
  DatiScritturaFilconad dati;
  dati.ParteNome = parteNome;
  dati.CodiceFornitore = codiceFornitore;
  dati.CodiceCooperativa = codiceCooperativa;
  dati.Silenzioso = silenzioso;
  dati.TipoTracciato = tipo;
  return EsportaFilconadDocumento(doc, dati);
}

}  // namespace qo
