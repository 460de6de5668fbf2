#pragma once

// The FatturaPA writer: turns a sales document, its e-invoice data and the company's sender
// data into the Italian electronic invoice, ordinary (FPA12, FPR12) or simplified (FSM10).
// The XML is written by libxml2's text writer, which escapes every value and keeps the
// layout of one element per line indented by its level. Every problem found is listed
// ("n -> block - message"); a document with errors is refused: no file is written.

#include "documents/store/document.h"
#include "einvoice/data/einvoice_data.h"
#include "foundation/settings/company_identity.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qo {

// What the writer needs besides the document, its data and the company.
struct ImpostazioniFatturaXml {
  int versione = 2;                    // FatturaPA version of the working date: 0 1.0, 1 1.1, 2 1.2
  QString titoloFinestra;              // the e-invoice window's title, heading the error list
  QString cartella;                    // folder of the file; empty: no file is written (a dry run)
  bool nomeFileAnnoSerie = false;      // files named by year, series and number
  bool controparteNonTrovata = false;  // the addressee was not found in the registries
  // The window's option "Omettere il Codice Fiscale nella FE in xml se è presente la Partita
  // IVA del cliente".
  bool omettiCodiceFiscale = false;
  // The settings setting "Riportare in "2.1.1.8 - Sconto/Maggiorazione" gli sconti della
  // testata doc." and the document type's discount mode (0 percentage, 1 amount, 2 both).
  bool scontiTestataInBlocchi = false;
  int modoSconto = 0;
  // Contributions are in use (a negative PercContrb3 is a contribution deducted); the
  // window's options for a deducted contribution: as a withholding (with its reason), and
  // as a welfare-fund block too.
  bool contributiInUso = false;
  bool contributoComeRitenuta = false;
  QString causaleContributo;
  bool contributoComeCassa = false;
  // Folder where the attachments' files are looked up (the year folder of the e-invoices).
  QString cartellaAllegati;
  // The document type's settings for the lines: prices include VAT; rows without value
  // (0 as other data, 1 joined, 2 not written, 3 always written); write the article code;
  // withholding on advance VAT codes.
  bool prezziIvaInclusa = false;
  int righeSenzaValore = 0;
  bool codiceArticolo = false;
  bool ritenutaSuCodiciNegativi = false;
  // The cost labels of the document ("Spese varie", "Trasporto", "Spese bolli",
  // "Contributi") and the document type's stamp-duty VAT code.
  QString etichettaSpeseVarie = QStringLiteral("Spese varie");
  QString etichettaTrasporto = QStringLiteral("Trasporto");
  QString etichettaBolli = QStringLiteral("Spese bolli");
  QString etichettaContributi = QStringLiteral("Contributi");
  double codiceIvaBolli = 0.0;
  // The option "Riepilogo IVA con la cassa" (the deducted contribution in the non-subject
  // summary) and the header percentages added to the row discounts.
  bool contributoNelRiepilogo = false;
  bool scontiTestataSommati = false;
  // The article code cut before its suffix ("+"), and the row's additional columns (1..12,
  // any other value: none) that give the period dates, the administrative reference and two
  // sets of other management data (type, text, number, date; default type text).
  bool codiceSenzaSuffisso = false;
  int colonnaInizioPeriodo = 0;
  int colonnaFinePeriodo = 0;
  int colonnaRifAmministrazione = 0;
  struct ColonneAltriDati {
    int tipo = 0, testo = 0, numero = 0, data = 0;
    QString tipoDefault;
  };
  ColonneAltriDati altriDati[2];
  // Where CodiceValore comes from (the document type's "Codice Articolo", "Codice a Barre",
  // "Codice Fornitore"): 0 the row's code, 1 field 2 of the row's article, 2 its field 14.
  int fonteCodiceArticolo = 0;
  // A field of the row's article by its standard number, trimmed; empty when the row has no
  // article. Empty function: the row's article in the articles registry.
  std::function<QString(ARTC&, int)> campoArticolo;
  // The CONAI packaging contribution: the document type's "Riportare nelle FE il peso relativo
  // al CONAI", and the contribution computed on the weight is in use.
  bool pesoConaiInFE = false;
  bool contributoConai = false;
  // One CONAI material of the document: its own exemption percentage, unit contribution,
  // weight, and its description in the articles' CONAI table (empty when the table has none).
  struct MaterialeConai {
    double esenzione = 0.0;
    double contributo = 0.0;
    double peso = 0.0;
    QString descrizione;
  };
  // The document's CONAI materials in order. Empty function: the bands of the current
  // document and customer (the articles' CONAI rate, material and unit weight).
  std::function<std::vector<MaterialeConai>(const Documento&)> materialiConai;
  // The VAT table's text of a VAT code: nature code and its rule of reference ("N2.2 non
  // soggette ..."), empty for an ordinary rate. Empty function: the articles' VAT table.
  std::function<QString(double)> descrizioneIva;
};

struct EsitoFatturaXml {
  QByteArray xml;           // the file's bytes (CR LF line ends), also when refused
  QStringList righeErrori;  // the error list: title, two empty lines, one line per problem
  int errori = 0;           // counted error lines (warnings are not counted)
  QString percorso;         // the file written; empty when none was
  bool scritto = false;
};

// Writes the FatturaPA XML of a document. The data's normalised fields (customer nation,
// file progressive, representative and intermediary nations) are written back into dati,
// the company's name fields that do not apply into azienda. With errors the file is not
// written and the list says what to fix; a failed write is reported in the list too.
// The file is made durable before it is reported written (see platform::SalvaFileInteriDurevoli).
EsitoFatturaXml ScriviFatturaXml(const Documento& doc, DatiFatturaElettronica& dati,
                                 RecDatiMittenteFE& azienda,
                                 const ImpostazioniFatturaXml& impostazioni);

// One invoice of a batch: its document, its e-invoice data (normalised as ScriviFatturaXml
// does) and its settings (the folder of its file among them).
struct FatturaDaScrivere {
  const Documento* doc = nullptr;
  DatiFatturaElettronica* dati = nullptr;
  ImpostazioniFatturaXml impostazioni;
};
// Writes a batch of invoices, each as ScriviFatturaXml does (the same XML, list and result),
// their files saved together: each file is durable when its result says it is written, and
// the batch waits for the disk about once rather than once an invoice.
std::vector<EsitoFatturaXml> ScriviFattureXml(const std::vector<FatturaDaScrivere>& fatture,
                                              RecDatiMittenteFE& azienda);

// An invoice written as ScriviFatturaXml writes it, its file left for the caller to save with
// others (the output window's batch): percorso is where the file goes (empty with errors or
// without a folder), scritto stays false, and the list is the one of a file written.
EsitoFatturaXml ScriviFatturaXmlSenzaFile(const Documento& doc, DatiFatturaElettronica& dati,
                                          RecDatiMittenteFE& azienda,
                                          const ImpostazioniFatturaXml& impostazioni);
// The result ScriviFatturaXml gives for the invoice when its file cannot be saved for motivo
// (the list says so).
EsitoFatturaXml ScriviFatturaXmlNonSalvata(const Documento& doc, DatiFatturaElettronica& dati,
                                           RecDatiMittenteFE& azienda,
                                           const ImpostazioniFatturaXml& impostazioni,
                                           const QString& motivo);

// The temporary files (a hidden name ending in platform::SuffissoCopiaParziale) that a save
// cut by a crash left in the e-invoice folder cartella, in its year folders ("Anno_" and the
// year) and in their "Annullate" folders, removed; no other name and no other folder is
// touched. A temporary may still belong to a save of another process (another workstation
// on a shared folder, the unattended web-shop run): one is removed when its last write is
// older than an hour (a save renames its temporary within seconds), or, with
// postazioneUnica (no other workstation writes into the folder), when the process its name
// holds is no longer running on this machine. To be called when no save of this process is
// running (at start). Returns how many were removed and, for each that could not be, its
// name and the reason.
struct EsitoRimozioneParziali {
  int rimossi = 0;
  QStringList nonRimossi;
};
EsitoRimozioneParziali RimuoviParzialiAbbandonatiFE(const QString& cartella, bool postazioneUnica,
                                                    const QDateTime& adesso);

// Why an invoice is not written when libxml2 cannot make its text (no memory), in its list
// after "Impossibile scrivere il file ...: ".
inline constexpr const char* MotivoScritturaXmlFallita =
    "memoria insufficiente per creare il documento in formato Xml";

// The warning shown, once the error list is on screen, after a creation that found errors.
inline constexpr const char* MessaggioErroriXml =
    "Vi sono degli errori nella creazione del documento in formato Xml";

// The namespaces of the FatturaPA schemas and of the W3C.
inline constexpr const char* NamespaceFatturaPA12 =
    "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2";
inline constexpr const char* NamespaceSemplificata10 =
    "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.0";
inline constexpr const char* NamespaceXmlDsig = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char* NamespaceXsi = "http://www.w3.org/2001/XMLSchema-instance";

}  // namespace qo
