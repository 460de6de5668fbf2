#pragma once

// The rows of a document summary: the column catalogue of a type and mode, the values of one
// row taken from a document header, the loading pass over the chosen books and the totals.
// The rows are plain values; the window's grid asks a row's cell texts as it paints them.

#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "document_summaries/summary_options.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace qo {

// The kinds of column, in the default order of the catalogue.
enum class ColonnaRiep {
  Progr,
  Data,
  Numero,
  Uscita,
  Segno1,
  Segno2,
  StatoFE,
  Nome,
  Imponibile,
  Imposta,
  Totale,
  FileXml,
  FE,
  Fasi,
  NomeDest,
  IndDest,
  CittaDest,
  PartitaIva,
  CodiceFiscale,
  Citta,
  TipoDoc,
  Incasso,
  DataRif,
  Incassato,
  Residuo,
  Progressivo,
  RitAcc,
  Contributi,
  Peso,
  PercEsConai,
  PesoEsConai,
  PesoAssConai,
  TotConai,
  ConaiEsente,
  Conai,
  Omaggi,
  Scadenze,
  InsUtente,
  ModUtente,
  Bollettario,
  NumeroAnno,
  Iva,
  Iva1,
  Imp1,
  Tax1,
  Iva2,
  Imp2,
  Tax2,
  Iva3,
  Imp3,
  Tax3,
  Iva4,
  Imp4,
  Tax4,
  Indirizzo,
  Cap,
  Provincia,
  Zona,
  TotMerce,
  PercProvv,
  Provvigione,
  Colli,
  Trasferito,
  // The exchange system's data of an e-invoice.
  DataConsSdi,
  ConsegnaSdi,
  FileSdi,
  // The e-invoice files of the electronic-document modes: the phases done, the electronic
  // document and the document to preserve.
  FasiFA,
  DocElettronico,
  DocConservare,
  // The rest of the exchange-system data, shown by the summary with the exchange-system data.
  TipoFatSdi,
  TipoDocSdi,
  NumeroSdi,
  DataEmissioneSdi,
  IdentificativoSdi,
  ImponibileSdi,
  ImpostaSdi,
  // The additional header fields in use: Aggiuntiva1 + k is the k-th of them (k from 0).
  Aggiuntiva1,
};
// The column of the k-th additional header field in use (k from 0).
inline ColonnaRiep ColonnaCampoAggiuntivo(int k) {
  return static_cast<ColonnaRiep>(static_cast<int>(ColonnaRiep::Aggiuntiva1) + k);
}
// The additional header fields of the current type whose name is not blank, in field order
// (numbers 1-33); their names head the additional columns.
std::vector<int> CampiAggiuntiviUsati();

// The columns of a summary: kind and header per position (position 0 is "N.").
struct SchemaColonneRiep {
  int Tipo = 1;
  int Modo = RiepilogoDocumenti;
  bool Incassi = false;           // collection columns (types 1 and 5)
  bool Ritenute = false;          // withholding columns
  bool Conai = false;             // packaging-levy (CONAI) columns
  bool ConaiDettaglio = false;    // with the exemption detail
  bool RigaPerIva = false;        // one row per VAT rate
  bool LayoutSdi = false;         // the electronic-document summary with the exchange-system data
  std::vector<ColonnaRiep> Tipi;  // position 1.. (index 0 unused)
  std::vector<int> CampiAggiuntivi;  // the field number of each additional column, in order
  QStringList Intestazioni;       // position 0..
  // The position of a kind, 0 when not present.
  int Posizione(ColonnaRiep c) const;
  int Conta() const { return static_cast<int>(Intestazioni.size()); }
};

// The columns of a type and mode, as the options and the type parameters ask; the sub-mode
// of the electronic-document summary (SottoModoFE) picks the exchange-system data layout.
SchemaColonneRiep ImpostaColonneRiepilogo(int tipo, int modo, bool rigaPerIva);

// One summary row: the document it lists and the header values the columns show.
struct RigaRiepilogo {
  int Numero = 0;  // NumDoc
  int Anno = 0;
  int Bollettario = 0;
  int NumeroStampa = 0;
  QString NumeroAlfa;
  int Giorno = 0, Mese = 0, AnnoData = 0;
  int StampatoDoc3 = 0;
  bool TrasfIncass = false;
  int ScaricatoMag = 0;
  int StatoFE = 0;
  int TipoFE = 0;
  bool FatturaPa = false;
  bool FESemplificata = false;
  // "Sdi/file (SdI)", "Consegna (SdI)" and "Data Cons (SdI)": fields 9 to 11 of the stored
  // exchange-system data.
  QString FileSdi, ConsegnaSdi, DataConsSdi;
  // Fields 1 to 7 of the same data: invoice kind, document kind, number, date of issue,
  // identifier, taxable amount and tax as the exchange system gave them.
  QString TipoFatSdi, TipoDocSdi, NumeroSdi, DataEmissioneSdi, IdentificativoSdi, ImponibileSdi,
      ImpostaSdi;
  bool NotaCredito = false;
  QString Nome;
  double Imponibile = 0, Imposta = 0, Totale = 0;
  double IvaRiga = 0;  // the VAT value of a row per VAT rate
  double TotaleFattura = 0;
  double ImpIncasso = 0;
  QString TipoIncasso;
  int IncG = 0, IncM = 0, IncA = 0;
  int RgG = 0, RgM = 0, RgA = 0;
  // The reference date column shows the collection date (invoices) instead of RgG/RgM/RgA.
  bool DataRifIncasso = false;
  double RitAcc = 0, Contributi = 0, Peso = 0, Omaggi = 0, TotaleMerce = 0;
  // The packaging levy: written only for an exemption below 100.01%; the exemption %, the
  // gross levy and the levy charged (signed).
  bool ConaiScritto = false;
  double PercEsConai = 0, ConaiLordo = 0, ConaiContributo = 0;
  QString NomeDest, IndDest, CittaDest, PartitaIva, CodiceFiscale, Citta, Indirizzo, Cap, Provincia,
      Zona, NomeDoc, FileXml, Trasferito;
  int SottoTipoDoc = 0;  // 10 deferred, 11 immediate invoice, else 0
  bool IvaPerCassa = false;
  QString DatiSdi;  // the header's exchange-system data ("|" fields)
  // The stored due dates and the payment code: the "Scadenze" text is made when shown.
  QString ScadenzeMemorizzate;
  int CodicePagamento = 0;
  int UtenteIns = 0, UtenteMod = 0;
  int TipoLav = 0, NumFase = 0;
  bool FaseFine = false;
  std::array<double, 5> AliquoteIva{};  // [1..4]
  std::array<double, 5> ImponibiliIva{};
  std::array<double, 5> ImposteIva{};
  // The e-invoice phase list of the electronic-document modes: the phases done ("1-2-3"), and
  // the electronic and the preservation file names ("<<< Non trovato >>>" when missing).
  QString FasiFA, FileElettronico, FileConservare;
  QString ColoreCampo;     // the type's colour field of the header (additional data)
  // The answers of the additional header fields in use (CampiAggiuntiviUsati), in order.
  QStringList Aggiuntivi;
  double Progressivo = 0;  // running residue, set by CalcolaTotali
  // The agents' commission computed on the page "Provvigione Agenti" (shown once computed).
  double PercProvvigione = 0, Provvigione = 0;
  bool ConProvvigione = false;
  bool Nascosta = false;
  bool Selezionata = false;  // listed for a multiple collection, bank receipts or a selection
  // A row that "Raggruppa" merged others into: the cells it fixed (by column kind), shown in
  // place of the row's own values; the amounts above hold the sums, and the residue, the
  // exempt CONAI weight and the month figures (taxable, tax, total per month 1..12) of all its
  // documents are kept apart because they cannot be worked out again from the sums (month 0
  // flags a document whose date had no month 1..12).
  QHash<int, QString> TestiRaggruppo;
  std::optional<double> ResiduoRaggruppo, PesoEsenteRaggruppo;
  std::vector<std::array<double, 3>> MesiRaggruppo;
};
// The residue of a row ("da Incassare"/"da Pagare"), signed by the document's kind.
double ResiduoRiga(const RigaRiepilogo& r);
// The CONAI-exempt weight of a row: its exemption percentage of its weight.
double PesoEsenteRiga(const RigaRiepilogo& r);

// A row's values from a header (amounts of the whole document; the VAT-rate rows change them).
RigaRiepilogo RigaDaTestata(const Rec_TestFatt2v& t, int numero, int anno, int bollettario);
// The rows of one document: one, or one per VAT rate (and one for the non-taxable amount).
void AccodaRigheDocumento(const RigaRiepilogo& base, const Rec_TestFatt2v& t, bool rigaPerIva,
                          std::vector<RigaRiepilogo>& righe);
// The text of a cell as the summary shows it.
QString TestoCellaRiepilogo(const SchemaColonneRiep& c, ColonnaRiep tipo, const RigaRiepilogo& r);

// "Solo CONAI" of the options: whether the filter applies to a summary with these columns (it
// needs the CONAI columns and, for an exemption filter, the detailed ones), and whether a row
// stays. Exemption 0 keeps the rows with a "CONAI Contr." or "% Es.CONAI" value, 1 ("esenti")
// those with a "% Es.CONAI", 2 ("non esenti") those with a "CONAI Contr." and no "% Es.CONAI";
// any other value keeps every row. A column the summary does not have counts as blank.
bool FiltroConaiAttivo(const SchemaColonneRiep& c, const OpzioniRiepilogo& o);
bool RigaPassaFiltroConai(const SchemaColonneRiep& c, const RigaRiepilogo& r, int esenzione);

// The e-invoice file name of a row: its "File XML" when the summary shows that column, else
// its electronic document (sales) or document to preserve (purchases); trimmed, and empty
// when the file was not found.
QString NomeFileFERiga(const SchemaColonneRiep& c, const RigaRiepilogo& r);

// The list the certified-mail reader works on (row 0 the titles): for each row shown, its
// number, date, printed number, e-invoice state, file name, delivery date and exchange-system
// identifier (from the header's exchange-system data, whether or not the summary shows them)
// and series letter, so that writing a notice back keeps what the header held.
QList<QStringList> ElencoRiepilogoPerPec(const SchemaColonneRiep& c,
                                         const std::vector<RigaRiepilogo>& righe,
                                         const std::vector<int>& mostrate);
// Whether a row passes the summary's filters on its header (those the list has not applied).
// With soloConImposta ("Riepiloga solo doc. con imposta <> 0") only documents with tax pass.
bool RigaPassaFiltri(const Rec_TestFatt2v& t, int tipo, int modo, const SceltaRiepilogo& s,
                     const OpzioniRiepilogo& o, bool soloConImposta = false);
// The VAT lines of a header: its lines with a rate or a taxable amount, plus one for the
// non-taxable amount (or for a document with no line at all).
int ContaRigheIva(const Rec_TestFatt2v& t);

// The loading pass over the chosen series and years: the rows in list order, and a warning
// for every book that could not be read (type, series and year named).
// The e-invoice files counted while a summary of the electronic-document modes loads.
struct ContatoriFileFE {
  int elettronici = 0;
  int conservare = 0;
  int mancanti = 0;
};
inline constexpr const char* TestoFileNonTrovato = "<<< Non trovato >>>";
// The next "|" field of lista, taken off it, as a file name: "<<< Non trovato >>>" when it is
// not blank and no file of that name is in cartella. With contatori (while loading) a missing
// file is counted, and a found one as electronic (elettronico) or to preserve.
QString VerificaFileFE(QString& lista, bool elettronico, const QString& cartella,
                       ContatoriFileFE* contatori);
// The e-invoice phase list ("phases|electronic file|file to preserve|") of a listed document:
// the phase record of an issued invoice, or the record of an acquired one (purchase types).
QString ElencoFileFE(const Documento& doc);
// Puts the three e-invoice file cells of a row from its document's phase list. In the
// dispatch sub-mode of the electronic-document summary, a found file gives the header's XML
// file name back (its name without folder and extension): true when nf_Xml must change, with
// the new name in nuovoNome.
bool ScriviFileFERiga(RigaRiepilogo& r, int tipo, int modo, int sottoModo, const QString& elenco,
                      const QString& cartella, const QString& nfXml, ContatoriFileFE* contatori,
                      QString& nuovoNome);

struct RisultatoCaricamento {
  std::vector<RigaRiepilogo> righe;
  QStringList avvisi;
  bool documentiTrovati = false;
  // A listed document has no tax: "Riepiloga solo doc. con imposta <> 0" is then offered.
  bool impostaZeroTrovata = false;
  int righeIva = 0;      // the VAT lines of the listed documents (ContaRigheIva)
  ContatoriFileFE file;  // the electronic-document modes only
};
// The documents of a confirmed selection of a type, with the summary's filters (range,
// series, years, party, states, text searches); with a lettore each listed header is handed
// to it in the same pass. The summary loads its rows so, and the views that read the
// documents themselves (detail rows, by category) take the list. The caller frees it.
ElemElencoDoc* ElencoDocumentiRiepilogo(int tipo, const SceltaRiepilogo& s,
                                        const OpzioniRiepilogo& o,
                                        LettoreTestateElenco* lettore = nullptr);
// With soloConImposta only the documents whose tax is not zero are listed.
RisultatoCaricamento CaricaRiepilogo(int tipo, int modo, const SceltaRiepilogo& s,
                                     const OpzioniRiepilogo& o, bool soloConImposta = false);

// Totals of the rows (marked rows: collected, paid or transferred).
struct TotaliRiepilogo {
  double IM = 0, IU = 0, TM = 0, TU = 0, DM = 0, DU = 0, RM = 0, RU = 0, CM = 0, CU = 0, AU = 0;
  double Peso = 0;
  // With the CONAI detail columns: exempt and liable weight, gross and exempt levy.
  double PesoEsente = 0, PesoAssoggettato = 0, ConaiLordo = 0, ConaiEsente = 0;
  std::array<std::array<double, 13>, 3> Mesi{};  // taxable, tax, total per month 1..12
  int Documenti = 0;
  bool Errore = false;
};
// Also sets every row's running residue ("Progressivo").
TotaliRiepilogo CalcolaTotali(const SchemaColonneRiep& c, std::vector<RigaRiepilogo>& righe);
// The line under the grid: "Totali: (n doc)  Imp ... IVA ... Tot ..." followed by the
// withholding, the contributions and the net when they are not blank; in the collections
// mode the amounts of the documents not yet collected or paid.
// In the electronic-document modes the line gives the e-invoice files counted by the last
// load; missing tells whether some were not found (the line is then shown in red).
QString RigaTotali(const SchemaColonneRiep& c, const TotaliRiepilogo& t,
                   const ContatoriFileFE& file = {});
// The texts of the "Totali" page amount labels by name (Label6 ... Label14, Label20,
// Label_r2 ... Label_r4, Label_c2 ... Label_c4).
QString TestoEtichettaTotali(const TotaliRiepilogo& t, const QString& nome);

// Everything the "Totali" page shows, as texts: the captions by type, the amounts, the
// withholding and contribution columns with their visibility, the net taxable and the others.
// The page and the totals block of the summary print are both made from it.
struct TestiTotaliRiepilogo {
  int Tipo = 1;
  int Modo = RiepilogoDocumenti;
  bool Costruito = true;  // the columns were set up: captions and split amounts are shown
  // Captions: the marked and unmarked rows, the header row, payments on account, the sum row,
  // the withholding and the contribution columns; the type's "solo Tot." item of the print.
  QString Label1, Label2;
  QString Label3 = QStringLiteral("Imponibile + non"), Label4 = QStringLiteral("Imposta"),
          Label5 = QStringLiteral("Totale"), Label15 = QStringLiteral("Acconti"),
          Label16 = QStringLiteral("Sommano");
  QString Label_r1 = QStringLiteral("Rit.Acc.");
  QString Label_c1;           // "Quote CONAI" with the CONAI columns, else "Contributi"
  QString SuggerimentoNetto;  // the hint of Label_c4n
  QString VoceSoloTotale;     // item 2 of "Stampare ..."
  // Amounts (blank when zero).
  QString Label6, Label7, Label8, Label9, Label10, Label11, Label20, Label12, Label13, Label14;
  QString Label_r2, Label_r3, Label_r4, Label_c2, Label_c3, Label_c4;
  QString Label_c4n;  // "Netto " + taxable less contributions, blank when zero or no column
  QString Label_es;   // "Altri " + the totals beyond taxable and tax, blank when zero
  QString Label_TotPeso, Label_TotQtaConai;
  // Visibility: the payments on account (Label20 with the collection columns, its caption
  // only when not blank), the marked row's caption, the withholding and contribution columns.
  bool Label20Visibile = false, Label15Visibile = false, Label1Visibile = false;
  bool RitenuteVisibili = false, ContributiVisibili = false;
};
TestiTotaliRiepilogo CalcolaTestiTotali(const SchemaColonneRiep& c, const TotaliRiepilogo& t,
                                        bool costruito = true);
// The hint of "Altri" (Label_es).
inline constexpr const char* SuggerimentoAltriTotali = "Altri (Esente, Split Payment, ecc.)";

// What "Stampare ..." (RadioGroup_Tot) prints under the summary.
enum StampaTotaliScelta {
  StampaRiepilogoTotali = 0,  // "riepilogo Totali"
  StampaSoloComplessivo = 1,  // "solo Totale complessivo"
  StampaSoloNonMarcati = 2,   // "solo Tot. da Incassare" / "da Pagare" / "non trasferito"
  StampaElencoTotali = 3,     // "elenco Totali"
};
// The lines of the totals block printed under the summary, with w the width of a column of
// the "riepilogo Totali" table; altri are the commission texts and the parcels total, each
// printed when not blank.
QStringList RigheStampaTotali(const TestiTotaliRiepilogo& e, int stampare, int w,
                              const QStringList& altri);
// The column width of the "riepilogo Totali" table for a print line of caratteri characters:
// 12% of it, to the nearest (ties to even), within 13..120.
int LarghezzaColonnaStampaTotali(int caratteri);
// Prepares the totals block of the summary print: the lines become the print notes, saved as
// the notes file of the graphic print ("Note2StGraf.tmp"); false when it could not be saved.
bool StampaTotaliRiepilogo(const TestiTotaliRiepilogo& e, int stampare, const QStringList& altri);

// The weight and CONAI lines of the "Totali" page (Label_TotPeso, Label_TotQtaConai).
QString TestoPesoTotali(const SchemaColonneRiep& c, const TotaliRiepilogo& t);
QString TestoConaiTotali(const SchemaColonneRiep& c, const TotaliRiepilogo& t);

// The analysis grid of the "Totali" page: the headers of the periods (divisi 0 months, 1
// quarters, 2 half-years) and, for taxable, tax and total, the value of each period (valori 0
// partial, 1 mean, 2 cumulative) as the amount text.
struct AnalisiRiepilogo {
  QStringList Intestazioni;
  std::array<QStringList, 3> Valori;
};
AnalisiRiepilogo CalcolaAnalisi(const TotaliRiepilogo& t, int divisi, int valori);

// A row is marked when collected, paid or transferred (for quotes also when confirmed).
bool RigaMarcata(const SchemaColonneRiep& c, const RigaRiepilogo& r);

// Colours of a cell (Windows values 0xBBGGRR) of a row shown at grid row rigaGriglia: the
// background (selected rows, rejected e-invoices, negative totals, alternate rows) and the
// font (rows not collected, paid, transferred or fulfilled in red, with an amount on account
// in green; with evidenziaPec the rows not sent by certified mail in red).
// trovata: 1 the row of the cell found by "Trova", 2 that cell itself (drawn over the rest).
int ColoreSfondoRiga(const SchemaColonneRiep& c, ColonnaRiep colonna, const RigaRiepilogo& r,
                     int rigaGriglia, bool selezionata, int trovata = 0);
int ColoreTestoCella(const SchemaColonneRiep& c, ColonnaRiep colonna, const RigaRiepilogo& r,
                     bool evidenziaPec);
// The colour a row's colour field holds: its digits as a positive number; false when none.
bool ColoreRigaDaCampo(const QString& campo, int& colore);

// The rows sorted by the type parameter "Nel riepilogo ordinare in automatico i documenti per"
// (0 by progressive number, 1 date, 2 name, 3 number, 4 reference date), descending when
// inverso.
void OrdinaRighe(std::vector<RigaRiepilogo>& righe, int ordine, bool inverso);

}  // namespace qo
