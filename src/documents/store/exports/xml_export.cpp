/*
 * Turns a document into the XML text of an import file and writes that text to disk, in four modes
 * that let a caller build one file by successive calls. TestoDocumentoXml joins the start,
 * document and closing blocks that the mode needs; EsportaDocumentoXml turns the text into bytes,
 * then replaces the file or appends to it. A file of several documents needs mode 1 first, mode 2
 * for each further document and mode 3 at the end; this order is not checked, and the unfinished
 * XML lives only in the file between calls. Field values go through ElementoEsportazioneXml, which
 * cleans them and drops the element when nothing is left.
 */
#include "documents/store/exports/xml_export.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <cmath>

namespace qo {

namespace {

// Registry fields of the code a document export gives the counterpart.
constexpr int XmlCampoCodiceFornitore = 43;  // "Codice x Esportazione Doc."
constexpr int XmlCampoCodiceCliente = 60;
// The longest numbering suffix.
constexpr int XmlLunghezzaMaxNumerazione = 100;

// The content goes out as given, with no cleaning, so this serves for tags and fixed text only. A
// document value passed here could carry "&" or "<" into the file and break the XML.
QString XmlRiga(int rientro, const QString& contenuto) {
  return QString(rientro, QLatin1Char(' ')) + contenuto + QStringLiteral("\r\n");
}

QString XmlBooleano(bool valore) {
  return valore ? QStringLiteral("true") : QStringLiteral("false");
}

// Reads the global sender data, which must be loaded before a file is started with mode 0 or 1. A
// natural person is named surname first; the trim removes the joining blank when one of the two
// parts is empty, and does the same for a missing street number.
QString XmlAzienda() {
  const RecDatiMittenteFE& m = DatiMittenteFE;
  const QString nome =
      m.PersonaFisica ? (m.Cognome + QLatin1Char(' ') + m.Nome).trimmed() : m.Denominazione;
  QString t = XmlRiga(2, QStringLiteral("<Company>"));
  t += ElementoEsportazioneXml(4, QStringLiteral("Name"), nome);
  t += ElementoEsportazioneXml(4, QStringLiteral("Address"),
                               (m.IndirizzoSede + QLatin1Char(' ') + m.NumeroCivicoSede).trimmed());
  t += ElementoEsportazioneXml(4, QStringLiteral("Postcode"), m.CapSede);
  t += ElementoEsportazioneXml(4, QStringLiteral("City"), m.ComuneSede);
  t += ElementoEsportazioneXml(4, QStringLiteral("Province"), m.ProvinciaSede);
  t += ElementoEsportazioneXml(4, QStringLiteral("FiscalCode"), m.CodiceFiscale);
  t += ElementoEsportazioneXml(4, QStringLiteral("VatCode"), m.IdCodice);
  t += ElementoEsportazioneXml(4, QStringLiteral("Tel"), m.TelefonoTrasmittente);
  t += ElementoEsportazioneXml(4, QStringLiteral("Email"), m.EmailTrasmittente);
  t += XmlRiga(2, QStringLiteral("</Company>"));
  return t;
}

// Leaves the root and the Documents element open: XmlFineFileTesto must follow at some point,
// either in the same text (mode 0) or through a later call with mode 3.
QString XmlInizioFile() {
  QString t = XmlRiga(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  t += XmlRiga(0, QStringLiteral("<EasyfattDocuments "
                                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                 "xsi:noNamespaceSchemaLocation=\"") +
                      SchemaDocumentiXml + QStringLiteral("\">"));
  t += XmlAzienda();
  t += XmlRiga(2, QStringLiteral("<Documents>"));
  return t;
}

// Closes the two elements opened by XmlInizioFile, the inner one first and with the same
// indentation. A tag renamed there must be renamed here too.
QString XmlFineFileTesto() {
  return XmlRiga(2, QStringLiteral("</Documents>")) +
         XmlRiga(0, QStringLiteral("</EasyfattDocuments>"));
}

// The counterpart's export code: the element whose internal code is the header's
// counterpart, field 43 in a suppliers' registry, 60 in a customers' one.
QString XmlCodiceControparte(const Documento& doc, const RecArchivio* anagrafica) {
  // A missing registry, a negative code or a code not found gives an empty text, and so no
  // CustomerCode element; the export itself goes on.
  const int codice = doc.Testata.REC.NOMECLIFATT;
  if (anagrafica == nullptr || codice < 0) return QString();
  const ELEM* e = CercaElementoCodice(anagrafica->PE, codice);
  if (e == nullptr) return QString();
  // The field number depends on the kind of registry passed in, not on the document's type, so a
  // caller that passes the wrong registry gets a code looked up in the wrong list.
  const int campo =
      TipoCatalogoCampi(anagrafica) == 2 ? XmlCampoCodiceFornitore : XmlCampoCodiceCliente;
  return LeggiCampoElementoNumPulito(anagrafica, e, campo).trimmed();
}

// Both the rate and the amount must be non-zero. The header elements and the row flags ask this
// same question, so a row is never marked as subject to a withholding tax that the header does not
// give.
bool XmlConRitenuta(const Rec_TestFatt2v& t) {
  return t.PercRitAcc != 0.0f && t.TotaleRitAcc != 0.0;
}

// The due dates are stored as one list of fields: the count, then a date and an amount for each
// payment, as in 2, date, amount, date, amount. CampoSuccessivo takes fields off the front of the
// text it is given, so the work is done on a copy and the header stays as it was. A count of zero
// or less gives no Payments element.
QString XmlPagamenti(const Documento& doc) {
  QString elenco = doc.Testata.REC.sScadDoc;
  const int numero = ConvertiIntero(CampoSuccessivo(elenco));
  if (numero <= 0) return QString();
  QList<QPair<QString, QString>> scadenze;
  // Stops at the count or at the end of the text, whichever comes first: a count of 4 followed by
  // two pairs gives two payments, not two more empty ones.
  for (int i = 0; i < numero && !elenco.isEmpty(); ++i) {
    const QString data = CampoSuccessivo(elenco);
    const QString importo = CampoSuccessivo(elenco);
    scadenze.append({data, importo});
  }
  // There is one collected flag for the whole document, so each payment carries the same Paid
  // value.
  const QString pagata = XmlBooleano(IncassatoDocXml(doc));
  QString t = XmlRiga(6, QStringLiteral("<Payments>"));
  // The pairs are collected first because Advance needs to know which one is last: of three pairs,
  // the first two are written true and the third false.
  for (qsizetype i = 0; i < scadenze.size(); ++i) {
    const QString data = DataInAAAAMMGG(scadenze[i].first.trimmed());
    const double importo = ConvertiReale(scadenze[i].second.trimmed(), CodFormatoImporti);
    // A date that does not convert to eight digits, or a zero amount, skips the pair. The check
    // also protects the slicing below, which counts on year, month and day standing at fixed
    // places: 20240305 becomes 2024-03-05.
    if (data.size() != 8 || importo == 0.0) continue;
    t += XmlRiga(8, QStringLiteral("<Payment>"));
    t += ElementoEsportazioneXml(10, QStringLiteral("Advance"),
                                 XmlBooleano(i < scadenze.size() - 1));
    t += ElementoEsportazioneXml(
        10, QStringLiteral("Date"),
        data.left(4) + QLatin1Char('-') + data.mid(4, 2) + QLatin1Char('-') + data.mid(6, 2));
    t += ElementoEsportazioneXml(10, QStringLiteral("Amount"),
                                 NumeroEsportazioneXml(CodFormatoImporti, importo));
    t += ElementoEsportazioneXml(10, QStringLiteral("Paid"), pagata);
    t += XmlRiga(8, QStringLiteral("</Payment>"));
  }
  t += XmlRiga(6, QStringLiteral("</Payments>"));
  return t;
}

// Without rows the whole Rows element is left out, rather than written empty.
QString XmlRighe(const Documento& doc) {
  if (doc.Righe.Vuote()) return QString();
  const bool ritenuta = XmlConRitenuta(doc.Testata.REC);
  // The price has a format of its own that depends on the document type; the row total uses the
  // amounts format instead.
  const int formatoPrezzo = FormatoPrezzo(doc.Tipo);
  QString t = XmlRiga(6, QStringLiteral("<Rows>"));
  for (const ARTC& nodo : doc.Righe) {
    const Rec_DettFatt2v& r = nodo.REC;
    t += XmlRiga(8, QStringLiteral("<Row>"));
    t += ElementoEsportazioneXml(10, QStringLiteral("Code"), r.CodArt);
    t += ElementoEsportazioneXml(10, QStringLiteral("Description"), r.DSCR);
    t += ElementoEsportazioneXml(10, QStringLiteral("Qty"),
                                 NumeroEsportazioneXml(CodFormatoQuantita, r.QTA1));
    t += ElementoEsportazioneXml(10, QStringLiteral("Um"), r.UM3);
    t += ElementoEsportazioneXml(10, QStringLiteral("Price"),
                                 NumeroEsportazioneXml(formatoPrezzo, r.PRZ));
    t +=
        ElementoEsportazioneXml(10, QStringLiteral("Discounts"), TestoSconti(r.SC1, r.SC2, r.SC_3));
    t += ElementoEsportazioneXml(10, QStringLiteral("VatCode"), CodiceNaturaIva(r.IVA3));
    // The total is worked out from the stored quantity and price, not from the texts written
    // above, so the rounding of the printed price does not enter it. With a discount factor of
    // 0.9, 3 pieces at 10 give 27.
    t += ElementoEsportazioneXml(
        10, QStringLiteral("Total"),
        NumeroEsportazioneXml(CodFormatoImporti,
                              FattoreSconti(r.SC1, r.SC2, r.SC_3) * r.QTA1 * r.PRZ));
    // Rows with another kind of VAT code get no WithholdingTax element at all, not one with the
    // value false.
    if (ritenuta && CodiceIvaOrdinario(r.IVA3))
      t += ElementoEsportazioneXml(10, QStringLiteral("WithholdingTax"), QStringLiteral("true"));
    // A row counts as a stock article when it has an article code; a code made of blanks counts as
    // none.
    t += ElementoEsportazioneXml(10, QStringLiteral("Stock"),
                                 XmlBooleano(!r.CodArt.trimmed().isEmpty()));
    // The additional columns are numbered from 1 and joined with a blank in front of each. If they
    // are all empty only blanks remain, the trim removes them and no Notes element is written.
    QString note;
    for (int k = 1; k <= NumColonneAggDoc; ++k) note += QLatin1Char(' ') + r.ColAgg2[k];
    t += ElementoEsportazioneXml(10, QStringLiteral("Notes"), note.trimmed());
    t += XmlRiga(8, QStringLiteral("</Row>"));
  }
  t += XmlRiga(6, QStringLiteral("</Rows>"));
  return t;
}

// Header values come first, then payments and rows, each block adding its own complete lines. The
// document is only read. Since blank values drop their element, the set of elements changes from
// one document to the next.
QString XmlDocumento(const Documento& doc, const RecArchivio* anagrafica) {
  const Rec_TestFatt2v& h = doc.Testata.REC;
  const int ri = 6;
  QString t = XmlRiga(4, QStringLiteral("<Document>"));
  t += ElementoEsportazioneXml(ri, QStringLiteral("DocumentType"), SottotipoDocXml(doc));
  t += ElementoEsportazioneXml(ri, QStringLiteral("CustomerCode"),
                               XmlCodiceControparte(doc, anagrafica));
  t += ElementoEsportazioneXml(ri, QStringLiteral("CustomerName"), NomeIntestatarioDoc(h));
  t += ElementoEsportazioneXml(ri, QStringLiteral("CustomerAddress"), h.DestFattInd);
  t += ElementoEsportazioneXml(ri, QStringLiteral("CustomerPostcode"), h.Cap);
  t += ElementoEsportazioneXml(ri, QStringLiteral("CustomerCity"), h.DestFattCit);
  t += ElementoEsportazioneXml(ri, QStringLiteral("CustomerProvince"), h.Prov);
  t += ElementoEsportazioneXml(ri, QStringLiteral("CustomerFiscalCode"), h.CodiceFisc);
  t += ElementoEsportazioneXml(ri, QStringLiteral("CustomerVatCode"), h.PartitaIva);
  t += ElementoEsportazioneXml(ri, QStringLiteral("DeliveryName"), h.DestMercNom);
  t += ElementoEsportazioneXml(ri, QStringLiteral("DeliveryAddress"), h.DestMercInd);
  const CittaConsegnaXml consegna = DividiCittaConsegna(h.DestMercCit);
  t += ElementoEsportazioneXml(ri, QStringLiteral("DeliveryPostcode"), consegna.Cap);
  t += ElementoEsportazioneXml(ri, QStringLiteral("DeliveryCity"), consegna.Citta);
  t += ElementoEsportazioneXml(ri, QStringLiteral("DeliveryProvince"), consegna.Provincia);
  t += ElementoEsportazioneXml(ri, QStringLiteral("Date"), DataIsoDoc(doc));
  // The number is kept as text because it is used twice: as the Number element and as the text to
  // look for in the alphanumeric number.
  const QString numero = NumeroEsportazioneXml(0, h.NUM_FATT);
  t += ElementoEsportazioneXml(ri, QStringLiteral("Number"), numero);
  // The numbering suffix is what follows the first occurrence of the number: with 125 and "125/A"
  // it is "/A", and anything before the number is dropped. The empty check matters because an
  // empty text is found at position 0, which would make the whole alphanumeric number the suffix.
  // When the number does not occur in it, no suffix is written.
  if (NumeroAlfanumerico && !numero.isEmpty()) {
    const int dove = h.ALFN_FATT2.indexOf(numero);
    if (dove >= 0)
      t += ElementoEsportazioneXml(
          ri, QStringLiteral("Numbering"),
          h.ALFN_FATT2.mid(dove + numero.size()).trimmed().left(XmlLunghezzaMaxNumerazione));
  }
  // At most one cost is written per document. Miscellaneous costs come first; transport is looked
  // at only when they are exactly zero.
  if (h.SPEVARIE != 0.0) {
    t += ElementoEsportazioneXml(ri, QStringLiteral("CostDescription"),
                                 QStringLiteral("Spese Varie"));
    t += ElementoEsportazioneXml(ri, QStringLiteral("CostVatCode"), CodiceNaturaIva(h.IVAVARIE));
    t += ElementoEsportazioneXml(ri, QStringLiteral("CostAmount"),
                                 NumeroEsportazioneXml(CodFormatoImporti, h.SPEVARIE));
  } else if (h.TotTrasportoDoc != 0.0f) {
    t += ElementoEsportazioneXml(ri, QStringLiteral("CostDescription"),
                                 QStringLiteral("Spese di Trasporto"));
    t += ElementoEsportazioneXml(ri, QStringLiteral("CostVatCode"), CodiceNaturaIva(h.IVATRASP));
    t += ElementoEsportazioneXml(ri, QStringLiteral("CostAmount"),
                                 NumeroEsportazioneXml(CodFormatoImporti, h.TotTrasportoDoc));
  }
  // The taxable amount and the tax are the totals stored in the header, not sums of the rows
  // written below; the grand total is computed from the document.
  t += ElementoEsportazioneXml(ri, QStringLiteral("TotalWithoutTax"),
                               NumeroEsportazioneXml(CodFormatoImporti, h.TOT_IMPONIBILE));
  t += ElementoEsportazioneXml(ri, QStringLiteral("VatAmount"),
                               NumeroEsportazioneXml(CodFormatoImporti, h.TOT_IMPOSTA));
  t += ElementoEsportazioneXml(
      ri, QStringLiteral("Total"),
      NumeroEsportazioneXml(CodFormatoImporti, TotaleDocumentoConRitenute(doc)));
  t += ElementoEsportazioneXml(ri, QStringLiteral("PricesIncludeVat"), QStringLiteral("false"));
  if (XmlConRitenuta(h)) {
    // Percentages too are written with a decimal point: the importing program reads
    // numbers in that notation only.
    t += ElementoEsportazioneXml(ri, QStringLiteral("WithholdingTaxPerc"),
                                 NumeroEsportazioneXml(CodFormatoPerc, h.PercRitAcc));
    t += ElementoEsportazioneXml(ri, QStringLiteral("WithholdingTaxAmount"),
                                 NumeroEsportazioneXml(CodFormatoImporti, h.TotaleRitAcc));
  }
  // Like the withholding tax, the contribution needs both a rate and an amount. Only the rate
  // loses its sign: a stored -4 is written as 4, while the amount keeps the sign it has.
  if (h.PercContrb3 != 0.0f && h.TotaleContrb != 0.0) {
    t += ElementoEsportazioneXml(ri, QStringLiteral("ContribPerc"),
                                 NumeroEsportazioneXml(CodFormatoPerc, std::fabs(h.PercContrb3)));
    t += ElementoEsportazioneXml(ri, QStringLiteral("ContribAmount"),
                                 NumeroEsportazioneXml(CodFormatoImporti, h.TotaleContrb));
    t += ElementoEsportazioneXml(ri, QStringLiteral("ContribVatCode"),
                                 NumeroEsportazioneXml(0, h.IvaContrb3));
  }
  t += ElementoEsportazioneXml(ri, QStringLiteral("PriceList"), NomeListinoDoc(doc));
  // The header's answers are read by fixed position: 1 payment, 2 bank, 3 foot notes, 4 sales
  // agent. Reordering them elsewhere would put values under the wrong tags here without any error.
  t += ElementoEsportazioneXml(ri, QStringLiteral("PaymentName"), h.RISPOSTE3[1]);
  t += ElementoEsportazioneXml(ri, QStringLiteral("PaymentBank"), h.RISPOSTE3[2]);
  t += XmlPagamenti(doc);
  t += ElementoEsportazioneXml(ri, QStringLiteral("FootNotes"), h.RISPOSTE3[3]);
  t += ElementoEsportazioneXml(ri, QStringLiteral("SalesAgent"), h.RISPOSTE3[4]);
  t += ElementoEsportazioneXml(ri, QStringLiteral("DelayedVat"), XmlBooleano(h.SplitPaymentOk));
  t += XmlRighe(doc);
  t += XmlRiga(4, QStringLiteral("</Document>"));
  return t;
}

}  // namespace

// Modes 0, 1 and 2 share XmlDocumento and the same start and end blocks, so mode 1 followed by
// mode 3 gives the same text as mode 0.
QString TestoDocumentoXml(const Documento& doc, const RecArchivio* anagrafica, int modo) {
  switch (modo) {
    case XmlDocumentoCompleto:
      return XmlInizioFile() + XmlDocumento(doc, anagrafica) + XmlFineFileTesto();
    case XmlPrimoDocumento:
      return XmlInizioFile() + XmlDocumento(doc, anagrafica);
    case XmlDocumentoSeguente:
      return XmlDocumento(doc, anagrafica);
    // Neither the document nor the registry is read in this mode.
    case XmlFineFile:
      return XmlFineFileTesto();
    default:
      return QString();
  }
}

bool EsportaDocumentoXml(const Documento& doc, const RecArchivio* anagrafica,
                         const QString& file, int modo) {
  // The range check counts on the modes being consecutive, from 0 to 3. A new mode needs both this
  // range and a case in TestoDocumentoXml, or an empty text would be written.
  if (modo < XmlDocumentoCompleto || modo > XmlFineFile) return false;
  // One byte per character is enough because the text is plain ASCII, and ASCII bytes are also
  // valid UTF-8, as the declaration states. If values ever kept accented letters, this conversion
  // would no longer match the declaration.
  const QByteArray dati = TestoDocumentoXml(doc, anagrafica, modo).toLatin1();
  bool scritto = false;
  QString motivo;
  if (modo == XmlDocumentoCompleto || modo == XmlPrimoDocumento) {
    scritto = platform::SalvaFileIntero(file, dati, &motivo);
  } else if (!platform::EsisteFile(file)) {
    // Appending to a file that was never started would give a file without its start.
    motivo = QStringLiteral("file non trovato");
  } else {
    // The append returns only success or failure, so the reason is read from the I/O result
    // straight after it.
    scritto = platform::AccodaAFile(file, dati);
    if (!scritto) motivo = platform::TestoCodiceIO(platform::LeggiRisultatoIO());
  }
  // The three ways to fail meet here, so the person sees one message, with the reason added when
  // there is one.
  if (!scritto) {
    MostraErrore(QStringLiteral("Impossibile scrivere il file ") + file +
                 (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo));
    return false;
  }
  // Mode 3 adds no document, so it has no number to record. Recording comes after the write so
  // that a failed export does not list its document as processed.
  if (modo != XmlFineFile) AccodaNumeroElenco(doc, false);
  return true;
}

}  // namespace qo
