/*
 * Moves the e-invoice data between the in-memory record and the document header, which keeps it as
 * two packed texts, a delivery state and an XML file name. Loading runs the text readers and then
 * shows what they reported; saving composes both texts again and tells whether either differs from
 * the stored one. The default data file carries the same kind of text in its first line. File
 * names and paths rest on one naming routine, where a stored name wins unless recalculation is
 * asked for. The closing routines compare the total found in an XML text with the header's
 * amounts.
 */
#include "einvoice/data/einvoice_document_data.h"

#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/einvoice_file_names.h"
#include "einvoice/data/einvoice_data_text.h"
#include "einvoice/data/einvoice_registry_fill.h"
#include "einvoice/data/optional_blocks.h"
#include "einvoice/data/phase_record.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <cmath>

namespace qo {

bool ControparteFENonTrovata = false;
int EsigibilitaFEIniziale = 0;
QString BancaPagamentoFEDefault[6];

// Also passes the reset on to three neighbouring groups of state; AzzeraStatoCompilazioneFE, for
// one, puts the predefined list selection back in place of an installed one.
void AzzeraStatoDatiFE() {
  ControparteFENonTrovata = false;
  EsigibilitaFEIniziale = 0;
  for (QString& s : BancaPagamentoFEDefault) s.clear();
  AzzeraStatoFasiFE();
  AzzeraStatoCompilazioneFE();
  AzzeraStatoBlocchiFE();
}

// --- The data text.

void CaricaDatiFatturaElettronica(const QString& testo, DatiFatturaElettronica& dati) {
  // Messages wait until the whole text is read, at most one for the version and one for the
  // numbers. Whatever the reader put into the record stays there.
  const EsitoLetturaDatiFE esito = LeggiDatiFatturaElettronica(testo, VersioneFatturaPa, dati);
  if (esito.versioneErrata) ErroreTradotto(QStringLiteral("Versione Fattura Elettronica errata"));
  if (esito.numeroErrato) {
    QString dettaglio = QStringLiteral(" -> nei dati della Fattura Elettronica");
    if (!esito.testoErrato.isEmpty())
      dettaglio += QStringLiteral(" [") + esito.testoErrato + QLatin1Char(']');
    ErroreConSuffisso(QStringLiteral("Dati numerici errati"), dettaglio);
  }
}

QString ComponiDatiFatturaElettronica(const DatiFatturaElettronica& dati) {
  return ComponiDatiFatturaElettronica(dati, VersioneFatturaPa);
}

// --- The exchange-system text.

void CaricaDatiSdi(const QString& testo, const Rec_TestFatt2v& testata,
                   DatiFatturaElettronica& dati) {
  // The refused marker is the part before the first "|"; it is cut out again here for the routine
  // that deals with unknown versions.
  if (!LeggiDatiSdiFE(testo, dati)) ControllaVersioneSdi(testo.section(QLatin1Char('|'), 0, 0));
  // A stored 7, for example, shows as -1, and ComponiDatiSdi then leaves the 7 in the header.
  dati.ComboBox_StatoFE = testata.StatoFE <= 4 ? testata.StatoFE : -1;
}

QString ComponiDatiSdi(const DatiFatturaElettronica& d, Rec_TestFatt2v& testata) {
  // The array order is the field order of the text, so it must stay in step with what
  // LeggiDatiSdiFE reads back.
  const QString testi[10] = {d.Edit1, d.Edit2, d.Edit3,        d.Edit4,      d.Edit5,
                             d.Edit6, d.Edit7, d.Edit8_RifSdi, d.Edit9_Cons, d.Edit10_DtCons};
  // The lower bound also guards the cast: -1 would turn into 255 in the unsigned byte.
  if (d.ComboBox_StatoFE >= 0 && d.ComboBox_StatoFE <= 4)
    testata.StatoFE = static_cast<std::uint8_t>(d.ComboBox_StatoFE);
  return ComponiDatiSdi(testi, d.CheckBox_BlocXml);
}

bool SalvaDatiFEInTestata(const DatiFatturaElettronica& dati, const QString& nomeFile,
                          bool salvaNome, Rec_TestFatt2v& testata) {
  const QString fe = ComponiDatiFatturaElettronica(dati);
  const QString sdi = ComponiDatiSdi(dati, testata);
  // Compared before the header is overwritten. The result covers the two texts only: a new
  // StatoFE, already written by ComponiDatiSdi, or a new file name does not make it true.
  const bool cambiato = fe != testata.sFattutaPa || sdi != testata.sDati_SdI;
  testata.sFattutaPa = fe;
  testata.sDati_SdI = sdi;
  if (salvaNome) testata.nf_Xml = nomeFile;
  testata.Tp_0no_1PA_2B2B = dati.RadioButton_Prv6 ? 2 : 1;
  return cambiato;
}

// --- The default data.

QString PercorsoParDocXml() { return PercorsoArchivi(QStringLiteral("ParDocXml9.dat")); }

// A blank path returns before the record is touched; otherwise the emptied fields stay empty in
// the caller's record whether or not the write succeeds.
bool SalvaDatiFEDefault(const QString& percorso, DatiFatturaElettronica& d) {
  if (TestoVuoto(percorso)) return false;
  // A block that is off leaves no trace that would switch it on again in the next document.
  if (!d.CheckBox_219)
    for (QString* s : {&d.Ed_2192, &d.Ed_2193, &d.Ed_2195, &d.Ed_2199d, &d.Ed_21910, &d.Ed_21913d})
      s->clear();
  if (!d.CheckBox_144_RapprIt) d.Ed_14412_Iva.clear();
  if (!d.CheckBox_143_StabOrg) d.Ed_1431_Ind.clear();
  if (!d.CheckBox_2191)
    for (QString* s : {&d.Ed_ITV, &d.Ed_PivaV, &d.Ed_CognV, &d.Ed_NomeV, &d.Ed_21914}) s->clear();
  const bool scritto =
      platform::SalvaRigheTesto(percorso, {ComponiDatiFatturaElettronica(d)});
  // The check stands first so that it runs after a failed write too; success needs both it and
  // scritto.
  return ControllaIOScrittura(QStringLiteral("SalvaIn")) && scritto;
}

QString LeggiTestoDatiFEDefault(const QString& percorso) {
  QString testo;
  if (!TestoVuoto(percorso)) {
    QStringList righe;
    // A missing file is not opened, yet the read check below still runs for it. Lines after the
    // first are ignored.
    const bool letto = platform::EsisteFile(percorso) && platform::LeggiRigheTesto(percorso, righe);
    ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso);
    if (letto && !righe.isEmpty()) testo = righe.first();
  }
  return testo;
}

void CaricaDatiFEDefault(const QString& percorso, DatiFatturaElettronica& dati) {
  // An empty text is loaded like any other, so without a default file the fields held by the text
  // are reset, not kept.
  CaricaDatiFatturaElettronica(LeggiTestoDatiFEDefault(percorso), dati);
}

// --- A copied document.

void AzzeraDatiFEDocumento(Rec_TestFatt2v& t, bool cancella) {
  // The two progressives sit inside the packed text, so it is unpacked, blanked in those fields
  // and packed again for the current FatturaPA version. PreparaDatiFEDocumento later fills blank
  // progressives with the new document's own.
  if (!cancella && t.sFattutaPa.size() >= 15) {
    DatiFatturaElettronica d;
    CaricaDatiFatturaElettronica(t.sFattutaPa, d);
    d.Ed_NumInvio1.clear();
    d.Ed_ProgrFile1.clear();
    t.sFattutaPa = ComponiDatiFatturaElettronica(d);
  } else {
    t.sFattutaPa.clear();
  }
  t.sDati_SdI.clear();
  t.nf_Xml.clear();
  t.StatoFE = 0;
}

// --- The file name.

QString NomeFileXml(const Documento& doc, const DatiFatturaElettronica& dati,
                    const RecDatiMittenteFE& azienda, bool annoSerie, bool ricalcola) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  if (!ricalcola && !TestoVuoto(t.nf_Xml)) return t.nf_Xml;
  if (annoSerie) {
    // The number is padded to five digits: year 2024 and number 37 give "2024_", the register
    // letter and "_00037". A longer number is not cut.
    return QString::number(doc.Anno) + QLatin1Char('_') + LetteraBollettario(doc.Bollettario) +
           QLatin1Char('_') + QStringLiteral("%1").arg(doc.Numero, 5, 10, QLatin1Char('0'));
  }
  QString id = azienda.IdCodiceTrasmittente.trimmed();
  if (id.isEmpty()) id = QStringLiteral("00000000000");
  QString progressivo = dati.Ed_ProgrFile1.trimmed();
  // A progressive typed in the record has precedence; only a blank one is computed, from the
  // document's numbers and SpinEdit_Inv.
  if (progressivo.isEmpty())
    progressivo = ProgressivoNomeFileFE(doc.Anno, doc.Bollettario, t.NumDoc, t.NUM_FATT,
                                        dati.SpinEdit_Inv);
  return SoloStampabili(CodiceNazioneDef(azienda.IdPaeseTrasmittente) + id + QLatin1Char('_') +
                        progressivo);
}

QString NomeFileXml(const Documento& doc, const DatiFatturaElettronica& dati, bool ricalcola) {
  // Both settings must be on for the portal style; either one alone gives the transmitter style.
  return NomeFileXml(doc, dati, DatiMittenteFE, InvioSdiPortaleOk && NomeXmlConAnnoOk, ricalcola);
}

QString PercorsoFileXml(const Documento& doc, const DatiFatturaElettronica& dati, bool ricalcola) {
  return PercorsoInCartella(CartellaFattureElettroniche(),
                            NomeFileXml(doc, dati, ricalcola) + QStringLiteral(".xml"));
}

QString PercorsoFileXmlAnno(const Documento& doc, const DatiFatturaElettronica& dati) {
  return PercorsoInCartella(CartellaAnnoFE(doc.Anno),
                            NomeFileXml(doc, dati, false) + QStringLiteral(".xml"));
}

QString PercorsoFileXmlDoc(const Documento& doc, const DatiFatturaElettronica& dati) {
  const QString p = PercorsoFileXml(doc, dati, false);
  // Only the first path is tested. The year-folder path is returned whether or not a file is
  // there, so callers must still check it.
  return platform::EsisteFile(p) ? p : PercorsoFileXmlAnno(doc, dati);
}

QString PercorsoXmlDoc(const Documento& doc) {
  return PercorsoInCartella(
      CartellaAnnoFE(doc.Anno),
      AggiungiEstensione(doc.Testata.REC.nf_Xml.trimmed(), QStringLiteral("xml")));
}

QString NomeFileAllegatoXml(const Documento& doc, const DatiFatturaElettronica& dati,
                            const QString& file) {
  // Recalculated on purpose of the last argument, so a name stored in nf_Xml has no influence on
  // the attachment's name.
  return TogliEstensione(NomeFileXml(doc, dati, true)) + QLatin1Char('_') +
         NomeFileSenzaCartella(file);
}

void AssegnaNomeFileXml(Documento& doc, const DatiFatturaElettronica& dati) {
  doc.Testata.REC.nf_Xml = NomeFileXml(doc, dati, true);
}

bool PersonaFisicaDaDatiFE(const Rec_TestFatt2v& testata) {
  DatiFatturaElettronica dati;
  // Unpacks the whole stored text for one mark, and shows the usual messages if that text is bad.
  CaricaDatiFatturaElettronica(testata.sFattutaPa, dati);
  return dati.CheckBox_Fis6;
}

void SoggettoDaDatiFE(const Rec_TestFatt2v& testata, bool& personaFisica,
                      bool& pubblicaAmministrazione) {
  DatiFatturaElettronica dati;
  CaricaDatiFatturaElettronica(testata.sFattutaPa, dati);
  personaFisica = dati.CheckBox_Fis6;
  pubblicaAmministrazione = dati.RadioButton_UPA6;
}

// --- The total check.

bool ImportoTotaleDaXml(const QStringList& righe, QString& valore) {
  static const QString apertura = QStringLiteral("<ImportoTotaleDocumento>");
  static const QString chiusura = QStringLiteral("</ImportoTotaleDocumento>");
  for (const QString& riga : righe) {
    const qsizetype i = riga.indexOf(apertura);
    if (i < 0) continue;
    const qsizetype inizio = i + apertura.size();
    const qsizetype fine = riga.indexOf(chiusura, inizio);
    // When the closing tag is not on the same line, everything after the opening one is taken. If
    // no line matches, valore keeps what the caller had in it.
    valore = riga.mid(inizio, fine < 0 ? -1 : fine - inizio).trimmed();
    return true;
  }
  return false;
}

double TotaleAttesoXml(const Rec_TestFatt2v& t) {
  // Adds back what was taken off the amount due. With no contribution, a total of 1020 and a
  // withholding of 200 give 1220; under split payment, 1000 plus 220 of VAT gives 1220 as well.
  double atteso = ContributoDetratto(t) + t.TOT_FATTURA + t.TotaleRitAcc;
  if (t.SplitPaymentOk) atteso += t.TOT_IMPOSTA;
  return atteso;
}

QString AvvisoTotaleXml(const QString& valoreXml, const Rec_TestFatt2v& testata) {
  // The file's amounts are written with a decimal point whatever the amount format: read
  // them as such, and in the amount format only when they are not a plain number.
  bool ok = false;
  double trovato = valoreXml.toDouble(&ok);
  if (!ok) trovato = ConvertiReale(valoreXml, CodFormatoImporti);
  // For an expected 122.00, a file total of 122.01 scales to a difference of 1000 and passes,
  // while 122.02 scales to 2000 and produces the warning.
  const double atteso = TotaleAttesoXml(testata);
  // Compared in thousandths of a cent, so that a difference of exactly 0.01 stays within it.
  if (std::llround(std::abs(trovato - atteso) * 100000.0) <= 1000) return QString();
  return QStringLiteral("Il totale documento sul file xml non corrisponde\n(Totale xml=") +
         valoreXml + QStringLiteral(" <> doc=") + ImportoStd(atteso) + QLatin1Char(')');
}

}  // namespace qo
