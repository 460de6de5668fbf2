/*
 * Builds and runs the modal window that edits the parameters of one document type, which live in
 * program-wide variables. TabellaControlli pairs control names with pointers to those variables;
 * CostruisciPagine makes widgets from the table, MostraParametri copies variables into them and
 * LeggiParametri copies them back. User clicks go to ApplicaRegole, which asks RegoleParametri
 * what to show and enable and marks the search index stale. ApriParametriDocumento sets the order:
 * load the type's file, build the window, fill the mail page and the controls, run it, then load
 * the file again. The file is written from BitBtn_OkClick, so edits dropped by a cancel are undone
 * by that second load.
 */
#include "document_parameters/type_parameters_window.h"

#include "document_header/series_choice.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/document_mail_texts.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/store/texts/type_names.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "documents/types/einvoice_data_labels.h"
#include "documents/types/last_used_choices.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/tools/rounding_choice_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"
#include "printing/layout/field_catalogues.h"
#include "printing/layout_services.h"
#include "printing/result_windows.h"
#include "receivables/due_date_files.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/row_column_labels.h"
#include "registry/tables/table_window.h"
#include "registry/values/field_queries.h"
#include "registry/windows/categories.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <variant>

namespace qo {

namespace {

// The kind of a row decides the widget CostruisciPagine creates and the pointer taken out of
// Valore: bool* for Flag, int* for UnoDue, Radio, Elenco, Intero and Colonna, QString* for
// ElencoTesto and Testo, double* for Reale. A pointer that does not match its kind still compiles,
// but std::get then throws when the values are shown. A new kind needs a case in CostruisciPagine,
// MostraParametri and LeggiParametri.
enum class Tipo {
  Flag,         // check box of a boolean
  UnoDue,       // check box of an integer stored 1 (on) or 2 (off)
  Radio,        // radio group of an index (plus scarto)
  Elenco,       // list of an index
  ElencoTesto,  // list with free text of a text
  Testo,        // edit of a text
  Reale,        // edit of a number under a format code
  Intero,       // edit of an integer
  Colonna,      // list "< Nessuna >" and the twelve additional columns (index = column)
};
using Valore = std::variant<bool*, int*, QString*, double*>;

// Number formats of the edits: the codes of the settings, read when used.
enum Formato { Importi = -1, Percentuale = -2, CodiceIva = -3, Quantita = -4 };

// One row of the table: a control, its page and the variable behind it. The name is the widget's
// object name, and the rules, the search and the load and store loops look the widget up by it, so
// it must be unique in the whole window and not just on its page. The row holds a pointer and no
// value, which is why the table can be rebuilt whenever it is needed.
struct DefControllo {
  int pagina;
  Tipo tipo;
  const char* nome;
  QString etichetta;
  Valore valore;
  QStringList voci = {};
  int formato = 0;  // Reale: a Formato or a code
  // ModificaTrasferiti shows the use: for types 3, 4 and 7 the group has "Libera", "Sbloccabile"
  // and "Sempre bloccata" stored as 0, 1 and 2. The other types have no "Libera", so their two
  // choices at index 0 and 1 carry a scarto of 1 and are stored as 1 and 2, with the same meaning
  // as in the longer group.
  int scarto = 0;   // Radio / Elenco: stored value = index + scarto
};

// Negative codes stand for a setting and are turned into the setting's current format code at the
// moment of use; a code outside the four named ones passes through unchanged. So a row with
// CodiceIva and a row with a literal 30 end up with the same format.
int CodiceFormato(int formato) {
  switch (formato) {
    case Importi:
      return CodFormatoImporti;
    case Percentuale:
      return CodFormatoPerc;
    case CodiceIva:
      return 30;
    case Quantita:
      return CodFormatoQuantita;
    default:
      return formato;
  }
}

// The captions contain accented letters and typographic apostrophes, so the literals are decoded
// as UTF-8; a Latin-1 conversion would garble "Quantità".
QString Q(const char* s) {
  return QString::fromUtf8(s);
}

// The list position is the value that gets stored: entry 0 is no column and entry n is additional
// column n, so no conversion is needed between index and column number.
QStringList ElencoColonne() {
  QStringList v{QStringLiteral("< Nessuna >")};
  for (int n = 1; n <= 12; ++n) v << EtichettaColonnaAgg(QStringLiteral("Colonna agg. "), n);
  return v;
}

// The entries follow the column order in force when the list is built, after a first "Nessuno".
// The stored index is therefore a position in that order and not the identity of a column: index 3
// is the third column shown, whichever letter stands there.
QStringList VociDigitaFinoA() {
  QStringList v{QStringLiteral("Nessuno")};
  for (QChar l : RigheOrdineColonne(OrdineColonne, OrdineColonnePers)) v << NomeColonnaDettaglio(l);
  return v;
}

// Three fixed entries come first, so additional column n sits at index n + 2: column 1 at 3 and
// column 12 at 14. A new fixed entry would shift the meaning of the indexes already saved.
QStringList VociOrdineDettaglio() {
  QStringList v{QStringLiteral(" Numero Riga dettaglio"), QStringLiteral("Codice Prodotto"),
                QStringLiteral("Descrizione Prodotto")};
  for (int n = 1; n <= 12; ++n) v << EtichettaColonnaAgg(QStringLiteral("Colonna agg. "), n);
  return v;
}

// Entries read like "07 label", with row r at index r - 1. The labels come from the variables and
// not from the grid of page 12, so the list has to be refilled when the variables change, as
// Button_ModificaModuloClick does. The number is substituted before the label, so a percent sign
// inside a label is not taken for a placeholder.
QStringList VociDatiAggiuntiviTipo() {
  QStringList v;
  for (int n = 1; n <= 33; ++n)
    v << QStringLiteral("%1 %2").arg(n, 2, 10, QLatin1Char('0')).arg(NomeDatoAggiuntivo[n]);
  return v;
}

QStringList VociBollettari(int tipo) {
  return ElencoNomiBollettari(tipo);
}

// One of the two "Altri Dati" groups of page 15 (n 1 or 2): how many other data a row of an
// imported e-invoice carries, the column of their type or a fixed type, and the columns of
// their text, number and date references.
void AggiungiAltriDati(std::vector<DefControllo>& controlli, int n, int& numero, int& colonnaTipo,
                       QString& tipoFisso, int& colonnaTesto, int& colonnaNumero,
                       int& colonnaData) {
  // The six names per group are the object names of the controls, listed in the order in which the
  // function adds them. They must stay equal to the names the rules use for these controls.
  static const char* const nomi[2][6] = {{"NumeroAltriDati1", "ColonnaFETipoDato1", "TipoDatoFE1",
                                          "ColonnaFETesto1", "ColonnaFENumero1", "ColonnaFEData1"},
                                         {"NumeroAltriDati2", "ColonnaFETipoDato2", "TipoDatoFE2",
                                          "ColonnaFETesto2", "ColonnaFENumero2", "ColonnaFEData2"}};
  // n is 1 or 2 and selects the row n - 1; another value would read outside the table.
  const char* const* nome = nomi[n - 1];
  controlli.push_back({15, Tipo::Intero, nome[0],
                       Q("N° Altri Dati (nel caso di importazione delle F.E.)"), &numero});
  controlli.push_back(
      {15, Tipo::Colonna, nome[1], Q("Tipo Dato 2.2.1.16.1:     variabile"), &colonnaTipo});
  controlli.push_back({15,
                       Tipo::ElencoTesto,
                       nome[2],
                       Q("oppure fisso"),
                       &tipoFisso,
                       {Q("Lotto"), Q("Scadenza"), Q("Scontrino"), Q("Ricevuta "), Q("Doc. Comm."),
                        Q("L. Intento"), Q("Cassa Prev"), Q("Spese Ant.")}});
  controlli.push_back({15, Tipo::Colonna, nome[3], Q("Rif. Testo 2.2.1.16.2"), &colonnaTesto});
  controlli.push_back({15, Tipo::Colonna, nome[4], Q("Rif. Numero 2.2.1.16.3"), &colonnaNumero});
  controlli.push_back({15, Tipo::Colonna, nome[5], Q("Rif. Data 2.2.1.16.4"), &colonnaData});
}

// The controls of every page for a type, in page order; the captions that depend on the
// type, the side and the settings are those of the moment the window is built.
std::vector<DefControllo> TabellaControlli(int tipo) {
  // Types 1 to 4 are the sales side. The flag switches captions between "Cliente" and "Fornitore"
  // and the wording of the stock warning; the variables behind the controls are the same on both
  // sides.
  const bool vendita = TipoTra(tipo, {1, 2, 3, 4});
  const QString articolo = NomeElementoArticoli();
  // Caption of the fifth choice of OrdineRiepilogo. The text changes with the type, but the stored
  // index stays 4, so what that index sorts by is a matter of the type.
  QString quinto;
  switch (tipo) {
    case 1:
      quinto = QStringLiteral("Data Incasso");
      break;
    case 3:
      quinto = QStringLiteral("Data di Consegna");
      break;
    case 4:
      quinto = QStringLiteral("Data di Validità");
      break;
    case 5:
      quinto = QStringLiteral("Data Pagamento");
      break;
    default:
      quinto = QStringLiteral("Data Riferimento");
      break;
  }
  const auto stati = EtichetteStatiTipo(tipo, ParolaStatoEvasi(tipo));
  const QStringList tuttiSiNo{QStringLiteral("tutti"), QStringLiteral("Si"), QStringLiteral("No")};
  // The stored value is the position in this list and not the category kind: kind 6 is at index 1,
  // kind 3 at 2, kind 4 at 3 and kind 5 at 4, with 0 for none. Changing the order in the loop
  // would change the meaning of saved parameters.
  QStringList categorie{QStringLiteral("< Nessuna >")};
  for (int k : {6, 3, 4, 5}) categorie << NomeTipoCategoria(k);
  const bool avvisoGiacenza = vendita;
  // CostruisciPagine picks the rows of a page in the order they have here, so moving a row moves
  // its control on the form. The captions are copied while this list is built, and for that reason
  // the variables they come from must be set before the window is created.
  std::vector<DefControllo> controlli = {
      // 10 "10-Inizializza"
      {10, Tipo::Testo, "NomeDocumento", Q("Tipo documento"), &NomeDocumento},
      {10, Tipo::Reale, "SpeseBolliIniz", EtichettaSpeseBolli, &SpeseBolliIniz, {}, Importi},
      {10, Tipo::Reale, "IvaSpeseBolliIniz", Q("iva %"), &IvaSpeseBolliIniz, {}, CodiceIva},
      {10, Tipo::Reale, "SpeseVarieIniz", EtichettaSpeseVarie, &SpeseVarieIniz, {}, Importi},
      {10, Tipo::Reale, "IvaSpeseVarieIniz", Q("iva %"), &IvaSpeseVarieIniz, {}, CodiceIva},
      {10, Tipo::Reale, "TrasportoIniz", EtichettaTrasporto, &TrasportoIniz, {}, Importi},
      {10, Tipo::Reale, "IvaTrasportoIniz", Q("iva %"), &IvaTrasportoIniz, {}, CodiceIva},
      {10, Tipo::Reale, "QuantitaIniz", Q("Quantità"), &QuantitaIniz, {}, Quantita},
      {10,
       Tipo::Elenco,
       "ImmediatoDifferito",
       Q("Immediato / Differito"),
       &ImmediatoDifferito,
       {Q("Immediato/Differito"), Q("solo Immediato"), Q("solo Differito")}},
      {10, Tipo::Flag, "InizializzaNumero",
       Q("Inizializzare il numero documento durante l'inserimento"), &InizializzaNumero},
      {10, Tipo::Flag, "NumeroAlfanumerico", Q("N. documento di tipo alfanumerico"),
       &NumeroAlfanumerico},
      {10,
       Tipo::ElencoTesto,
       "SuffissoNumero",
       Q("Suffisso"),
       &SuffissoNumero,
       {Q(""), Q("/A"), Q("/B"), Q("/C"), Q("/D"), Q("/E"), Q("/F"), Q("/G"), Q("/H"), Q("/I"),
        Q("/L"), Q("/PA"), Q("/NC"), Q("/aa"), Q("/aaaa")}},
      {10,
       Tipo::ElencoTesto,
       "PrefissoNumero",
       Q("Prefisso"),
       &PrefissoNumero,
       {Q(""), Q("FPR "), Q("FPA "), Q("aa-"), Q("aaaa-")}},
      {10, Tipo::Intero, "VariazioneNumero", Q("Aumento/Riduzione numero doc."), &VariazioneNumero},
      {10, Tipo::Intero, "AnnoVariazioneNumero", Q("per l'anno"), &AnnoVariazioneNumero},
      {10,
       Tipo::Elenco,
       "DocumentoElettronicoIniz",
       Q("Inizializzare il flag \"Documento Elettronico\""),
       &DocumentoElettronicoIniz,
       {Q("No (modificabile)"), Q("Si   (sempre)"), Q("No (fisso)"), Q("Si   (modificabile)")}},
      {10, Tipo::Flag, "NotaCreditoIniz", TitoloDocReso(tipo), &NotaCreditoIniz},
      {10, Tipo::Flag, "IvaPerCassaIniz", Q("IVA per cassa"), &IvaPerCassaIniz},
      // 11 "11-Ritenuta"
      {11, Tipo::Flag, "GestioneRitenuta", Q("Gestire la Ritenuta d'acconto e/o contributi"),
       &GestioneRitenuta},
      {11, Tipo::Reale, "PercRitenuta", EtichettaRitenuta, &PercRitenuta, {}, Percentuale},
      {11, Tipo::Flag, "RitenutaSuIvaNegativa", Q("calcola la ritenuta su cod. iva  < 0"),
       &RitenutaSuIvaNegativa},
      {11, Tipo::Flag, "RitenutaSuPercImponibile",
       Q("calcola la ritenuta su una % dell'imponibile"), &RitenutaSuPercImponibile},
      {11,
       Tipo::Reale,
       "PercImponibileRitenuta",
       Q("% dell'imponibile"),
       &PercImponibileRitenuta,
       {},
       Percentuale},
      // PercContributi is shown as its absolute value and signed by the fund (see below).
      {11, Tipo::Reale, "IvaContributi", Q("+iva %"), &IvaContributi, {}, CodiceIva},
      {11,
       Tipo::Radio,
       "CassaPrevidenza",
       Q(" Cassa "),
       &CassaPrevidenza,
       {Q("Cassa"), Q("INPS"), Q("Enasarco")}},
      {11, Tipo::Flag, "ScadenzarioRitenuta",
       Q("Gestire uno scadenzario per la Ritenuta d'acconto"), &ScadenzarioRitenuta},
      {11, Tipo::Intero, "CodScadenzaRitenuta", Q("Scadenzario"), &CodScadenzaRitenuta},
      // 12 "12-Dati-Agg" (the grid is filled apart)
      {12, Tipo::Flag, "BloccaDatiAggiuntivi", Q("Blocca"), &BloccaDatiAggiuntivi},
      {12, Tipo::Intero, "RigaPagamentiDatiAgg", Q("Pagamenti"), &RigaPagamentiDatiAgg},
      // 13 "13-Mail" (subject, Cc, Ccn and body apart)
      {13, Tipo::Flag, "PecCcOk", Q("Cc"), &PecCcOk},
      {13, Tipo::Testo, "PecCc", Q("Cc (pec)"), &PecCc},
      {13, Tipo::Flag, "PecCcnOk", Q("Ccn"), &PecCcnOk},
      {13, Tipo::Testo, "PecCcn", Q("Ccn (pec)"), &PecCcn},
      {13, Tipo::Flag, "PecCcCliente", Q("Cc al Cliente destinatario del documento"),
       &PecCcCliente},
      // 15 "15-Iniz-FE-Dett"
      {15, Tipo::Colonna, "ColonnaFERifAmm", Q("Riferimento Amministrazione 2.2.1.15"),
       &ColonnaFERifAmm},
      {15, Tipo::Colonna, "ColonnaFEDataInizio", Q("Data Inizio Periodo 2.2.1.7"),
       &ColonnaFEDataInizio},
      {15, Tipo::Colonna, "ColonnaFEDataFine", Q("Data Fine Periodo 2.2.1.8"), &ColonnaFEDataFine},
  };
  // The two groups are added by a function between the two lists so that their rows fall inside
  // page 15, after the period dates and before the article code.
  AggiungiAltriDati(controlli, 1, NumeroAltriDati1, ColonnaFETipoDato1, TipoDatoFE1,
                    ColonnaFETesto1, ColonnaFENumero1, ColonnaFEData1);
  AggiungiAltriDati(controlli, 2, NumeroAltriDati2, ColonnaFETipoDato2, TipoDatoFE2,
                    ColonnaFETesto2, ColonnaFENumero2, ColonnaFEData2);
  // The rest of the table, in a second list because the rows of the "Altri Dati" groups had to be
  // appended in between. Rows may depend on the type, as ModificaTrasferiti does, but the name
  // must appear once for whichever branch is taken, since MostraParametri and LeggiParametri
  // dereference the widget they find.
  const std::vector<DefControllo> seguenti = {
      {15, Tipo::Flag, "CodiceArticoloFEOk", Q("Riportare il codice servizi nella F.E."),
       &CodiceArticoloFEOk},
      {15,
       Tipo::ElencoTesto,
       "TipoCodiceArticoloFE",
       Q(" Tipo e Codice da riportare "),
       &TipoCodiceArticoloFE,
       {Q("Codice Articolo"), Q("TARIC"), Q("CPV"), Q("EAN"), Q("SSC"), Q("Codice Art. Fornitore "),
        Q("Codice Art. Cliente")}},
      {15,
       Tipo::Elenco,
       "CodiceArticoloFE",
       Q("Codice"),
       &CodiceArticoloFE,
       {Q("Codice Articolo"), Q("Codice a Barre"), Q("Codice Fornitore")}},
      {15, Tipo::Flag, "TogliLottoDaCodiceFE", Q("togliere il lotto dal codice"),
       &TogliLottoDaCodiceFE},
      // 20 "20-Stampa"
      {20,
       Tipo::Radio,
       "PdfAutomatico",
       Q(" Creare in modo automatico il pdf dei documenti "),
       &PdfAutomatico,
       {Q("No"), Q("Solo alla prima stampa"), Q("Ad ogni stampa")}},
      {20, Tipo::Intero, "NumeroCopie", Q("N° di copie da stampare"), &NumeroCopie},
      {20, Tipo::Flag, "ContabMagazzino", Q("Movimenti Servizi"), &ContabMagazzino},
      {20, Tipo::Flag, "ContabEstrattoConto",
       vendita ? Q("Estratto Conto Cliente") : Q("Estratto Conto Fornitore"), &ContabEstrattoConto},
      {20, Tipo::Flag, "ContabScadenzario",
       vendita ? Q("Scadenzario Clienti") : Q("Scadenzario Fornitori"), &ContabScadenzario},
      {20, Tipo::Flag, "ContabPrimaNota", Q("Prima Nota Contabile"), &ContabPrimaNota},
      {20, Tipo::Flag, "MagazzinoComeFattura", Q("Movimentare come se fosse una Fattura"),
       &MagazzinoComeFattura},
      {20, Tipo::Flag, "MagazzinoSoloImmediate", Q("solo con le Fatture Immediate"),
       &MagazzinoSoloImmediate},
      {20, Tipo::Flag, "ContabilizzaInStampa", Q("La stampa"), &ContabilizzaInStampa},
      {20, Tipo::Flag, "ContabilizzaInPdf", Q("La creazione del PDF"), &ContabilizzaInPdf},
      {20, Tipo::Flag, "ContabilizzaInMail", Q("L’invio tramite mail"), &ContabilizzaInMail},
      {20, Tipo::Flag, "ContabilizzaInPec", Q("L’invio tramite pec"), &ContabilizzaInPec},
      {20, Tipo::Elenco, "CategoriaPrimaNota",
       Q("Categoria con cui differenziare le registrazioni in P.N."), &CategoriaPrimaNota,
       categorie},
      {20, Tipo::Colonna, "RiferimentoPrimaNota",
       Q("Riferimento da riportare nelle registrazioni di P.N."), &RiferimentoPrimaNota},
      {20, Tipo::Flag, "OmettiDescrizioniUguali",
       Q("Omettere le descrizioni uguali nel documento (vengono sostituite dalle \" \")"),
       &OmettiDescrizioniUguali},
      {20, Tipo::Flag, "EvidenziaScontoMerce",
       Q("Evidenziare lo sconto merci nella stampa del dettaglio"), &EvidenziaScontoMerce},
      {20, Tipo::Flag, "SoloTotaliInStampa",
       Q("Non stampare i singoli prezzi dei prodotti ma solo i Totali e Parziali"),
       &SoloTotaliInStampa},
      // 21 "21-St-Moduli" (the six modules apart)
      {21, Tipo::Flag, "Modulo1Differite2Immediate",
       Q("Associare il modulo 1 alle fatture differite ed il  2 alle fatture immediate"),
       &Modulo1Differite2Immediate},
      {21, Tipo::Flag, "Modulo6RitenutaAcconto",
       Q("Associare il modulo 6 alle fatture con Ritenuta d’acconto"), &Modulo6RitenutaAcconto},
      // 30 "30 Automatismi"
      {30, Tipo::Elenco, "DigitaFinoA", Q(" Digitare dati fino a "), &DigitaFinoA,
       VociDigitaFinoA()},
      {30, Tipo::Flag, "DigitaDescrizione", Q("Digitare la descrizione ") + articolo,
       &DigitaDescrizione},
      {30, Tipo::Flag, "TestataPrimaInModifica",
       Q("Nella Modifica di un documento visualizzare per prima la Testata"),
       &TestataPrimaInModifica},
      {30, Tipo::Flag, "TestataPrimaInInserimento",
       Q("Quando si Inserisce un documento visualizzare per prima la Testata"),
       &TestataPrimaInInserimento},
      {30, Tipo::Flag, "CercaClienteCodice",
       Q("Ricercare il Cliente/Fornitore attraverso il campo \"Codice\""), &CercaClienteCodice},
      {30, Tipo::Flag, "EliminaRigheCodiceQta0", Q("con Codice e Quantità = 0"),
       &EliminaRigheCodiceQta0},
      {30, Tipo::Flag, "EliminaRigheSenzaCodiceQta0", Q("senza Codice e Quantità = 0"),
       &EliminaRigheSenzaCodiceQta0},
      {30, Tipo::Flag, "EliminaRigheVuote", Q("vuote (senza Codice e Descrizione)"),
       &EliminaRigheVuote},
      {30, Tipo::Flag, "ArticoliNuoviSenzaCodice",
       Q("Considera Articoli \"New\" anche quelli senza il codice articolo"),
       &ArticoliNuoviSenzaCodice},
      {30, Tipo::Flag, "RicercaRapidaFornitore",
       vendita ? Q("Usa tasto rapido di ricerca Cliente")
               : Q("Usa tasto rapido di ricerca Fornitore"),
       &RicercaRapidaFornitore},
      {30, Tipo::Testo, "CodiceRicercaRapida", Q("associato al codice"), &CodiceRicercaRapida},
      {30, Tipo::Flag, "CartellaDocumentoOk", Q("Attiva cartella associata al singolo documento"),
       &CartellaDocumentoOk},
      {30, Tipo::Testo, "FileCartellaDocumento", Q("file da copiare nella cartella"),
       &FileCartellaDocumento},
      {30, Tipo::Flag, "ApriPrimoFileCartella",
       Q("apri il primo file con il doppio clic del riepilogo"), &ApriPrimoFileCartella},
      {30, Tipo::Flag, "DuplicaSuBollettario",
       Q("Salvare-Duplicare su altro bollettario in modo automatico"), &DuplicaSuBollettario},
      {30, Tipo::Elenco, "BollettarioDuplica", Q("sul bollettario "), &BollettarioDuplica,
       VociBollettari(tipo)},
      // 31 "31-Aut-Calcola"
      {31,
       Tipo::Radio,
       "GestioneColli",
       Q(" Gestire il campo Numero colli ... "),
       &GestioneColli,
       {Q("no"), Q("colli=q.tà"), Q("colli=q.tà/conf."), Q("colli=1"), Q("q.tà=colli x conf")}},
      {31, Tipo::Flag, "BolliAutomatici", Q("Calcolo automatico dei bolli"), &BolliAutomatici},
      {31, Tipo::Reale, "BolliPermille", Q("Valore in permille"), &BolliPermille, {}, Percentuale},
      {31,
       Tipo::Reale,
       "BolliSpesaAggiuntiva",
       Q("Spesa aggiuntiva"),
       &BolliSpesaAggiuntiva,
       {},
       Importi},
      {31, Tipo::Testo, "BolliFraseChiave",
       Q("Frase chiave che deve contenere la prima riga della testata del documento per attivare "
         "il calcolo automatico dei bolli:"),
       &BolliFraseChiave},
      {31, Tipo::Flag, "BolliConSpese", Q("spese"), &BolliConSpese},
      {31, Tipo::Flag, "BolliPerScadenza", Q("per ogni scadenza"), &BolliPerScadenza},
      {31,
       Tipo::Radio,
       "SpeseVarieConai",
       Q(" Calcolare Spese Varie o contributo CONAI nei documenti "),
       &SpeseVarieConai,
       {Q("no"), Q("si, Spese sulla q.tà"), Q("si, CONAI sul peso")}},
      {31, Tipo::Flag, "ArticoliConai", Q("Articoli con il campo \"Tipo Materiale CONAI\""),
       &ArticoliConai},
      {31, Tipo::Flag, "FormulaPrezzoOk", Q("Prezzo"), &FormulaPrezzoOk},
      {31, Tipo::Testo, "FormulaPrezzo", Q("formula del Prezzo"), &FormulaPrezzo},
      {31, Tipo::Flag, "FormulaQuantitaOk", Q("Quantità"), &FormulaQuantitaOk},
      {31, Tipo::Testo, "FormulaQuantita", Q("formula della Quantità"), &FormulaQuantita},
      {31, Tipo::Flag, "FormulaQuantitaUMOk", Q("Quantità rispetto alle UM"), &FormulaQuantitaUMOk},
      {31, Tipo::Testo, "UMFormulaQuantita", Q("Unità di Misura"), &UMFormulaQuantita},
      {31, Tipo::Testo, "FormulaQuantitaUM", Q("formula rispetto alle UM"), &FormulaQuantitaUM},
      // 32 "32-Aut-Assegna"
      {32, Tipo::Intero, "GiorniConsegna",
       tipo == 4 ? Q("Giorni di validità del preventivo")
                 : Q("Giorni necessari per la consegna dei Lavori"),
       &GiorniConsegna},
      {32, Tipo::Elenco, "FiltroRiepilogo1", stati.first, &FiltroRiepilogo1, tuttiSiNo},
      {32, Tipo::Elenco, "FiltroRiepilogo2", stati.second, &FiltroRiepilogo2, tuttiSiNo},
      {32, Tipo::Intero, "IntervalloRiepilogo", Q("Un intervallo di documenti pari a "),
       &IntervalloRiepilogo},
      {32, Tipo::Flag, "ProdottiGaranzia", Q("Prodotti in garanzia"), &ProdottiGaranzia},
      {32, Tipo::Testo, "UMGaranzia", Q("Quando viene inserito nel campo U.M. "), &UMGaranzia},
      {32, Tipo::Testo, "TestoGaranzia",
       Q("del dettaglio documento allora, in stampa al posto del prezzo, viene  stampato:"),
       &TestoGaranzia},
      {32, Tipo::Flag, "StampaParziali", Q("Stampa \"Parziali\" nel dettaglio documento"),
       &StampaParziali},
      {32, Tipo::Testo, "CodiceParziale",
       Q("Se viene inserito un articolo nel dettaglio doc. il cui prezzo è zero e il codice "
         "inizia con "),
       &CodiceParziale},
      {32, Tipo::Flag, "RigaVuotaAzzeraParziale", Q("la riga vuota deve azzerare il parziale"),
       &RigaVuotaAzzeraParziale},
      {32, Tipo::Flag, "LottoInDescrizione",
       Q("Richiedere ed inserire il lotto di produzione nella descrizione"), &LottoInDescrizione},
      {32, Tipo::Testo, "PrefissoLotto", Q("prefisso"), &PrefissoLotto},
      {32, Tipo::Colonna, "ColonnaLotto", Q("riporta in"), &ColonnaLotto},
      {32, Tipo::Flag, "LottoAutomatico", Q("inserire il lotto in modo automatico"),
       &LottoAutomatico},
      {32, Tipo::Flag, "NumeroDocInColonna", Q("Riporta il N.doc. nella colonna ..."),
       &NumeroDocInColonna},
      {32, Tipo::Colonna, "ColonnaNumeroDoc", Q("colonna del N.doc."), &ColonnaNumeroDoc},
      {32,
       Tipo::Radio,
       "OrdineRiepilogo",
       Q(" Nel riepilogo ordinare in automatico i documenti per  "),
       &OrdineRiepilogo,
       {Q("N. progressivo"), Q("Data documento"), Q("Nome Cliente"), Q("N. documento"), quinto}},
      {32, Tipo::Elenco, "OrdineDettaglio",
       Q(" Ordinare in automatico il dettaglio documento per "), &OrdineDettaglio,
       VociOrdineDettaglio()},
      // 33 "33-Aut-Controlli"
      {33, Tipo::Flag, "SegnalaGiacenzaNegativa",
       avvisoGiacenza ? Q("Segnalare se la giacenza di un ") + articolo + Q(" è minore di zero")
                      : Q("Segnalare se un ") + articolo + Q(" non è in anagrafica"),
       &SegnalaGiacenzaNegativa},
      {33, Tipo::Flag, "ControlloDuplicati",
       Q("Controllo automatico duplicati nell'inserimento dei documenti"), &ControlloDuplicati},
      {33, Tipo::Flag, "DuplicatiAnnoPrecedente",
       Q("Nella ricerca dei duplicati controllare anche l’anno precedente"),
       &DuplicatiAnnoPrecedente},
      {33,
       Tipo::Radio,
       "CriterioDuplicati",
       Q(" Nella ricerca dei duplicati dei documenti controllare ... "),
       &CriterioDuplicati,
       {Q("Default"), Q("Anagrafica+N.Doc+Data"), Q("Anagrafica+Data"), Q("Anagrafica"),
        Q("Ragione Sociale"), Q("Destinazione Merce")}},
      {33, Tipo::Flag, "ControlloBuchiNumerazione",
       Q("Controllare che non vi siano buchi nella numerazione"), &ControlloBuchiNumerazione},
      TipoTra(tipo, {3, 4, 7})
          ? DefControllo{33,
                         Tipo::Radio,
                         "ModificaTrasferiti",
                         Q(" Modifica dei Documenti trasferiti "),
                         &ModificaTrasferiti,
                         {Q("Libera"), Q("Sbloccabile"), Q("Sempre bloccata")}}
          : DefControllo{33,
                         Tipo::Radio,
                         "ModificaTrasferiti",
                         Q(" Modifica dei Documenti contabilizzati/trasferiti "),
                         &ModificaTrasferiti,
                         {Q("Sbloccabile"), Q("Sempre bloccata")},
                         0,
                         1},
      {33, Tipo::UnoDue, "ControlloProgressione",
       Q("Controllare la progressione del Numero e Data del documento"), &ControlloProgressione},
      {33, Tipo::UnoDue, "ControlloPartitaIva",
       Q("Controllare la presenza della Partita IVA o del Codice Fiscale"), &ControlloPartitaIva},
      {33,
       Tipo::Radio,
       "GestioneCauzioni",
       Q(" Controllare gli articoli con \"Cauzione\" e calcolare i vuoti da addebitare ... "),
       &GestioneCauzioni,
       {Q("No"), Q("Si, manualmente"), Q("Si, in automatico")}},
      {33, Tipo::Flag, "ScrittaResi", Q("Inserire la scritta >>> RESI <<<"), &ScrittaResi},
      {33, Tipo::Flag, "ResiDaCauzioni", Q("Sottrarre i Resi dalle Cauzioni"), &ResiDaCauzioni},
      {33,
       Tipo::Radio,
       "QuotaBeniSignificativi",
       Q(" Quota beni significativi "),
       &QuotaBeniSignificativi,
       {Q("Non calcolare"), Q("Calcola con Quota a detrarre"), Q("Riporta totali Quote"),
        Q("Rip. totali e Importi su Descrizione")}},
      {33,
       Tipo::Reale,
       "IvaPredefinitaDoc",
       Q("Valore da inserire quando l’IVA non viene specificata nel dettaglio"),
       &IvaPredefinitaDoc,
       {},
       30},
      // 60 "60-Personalizza" (the work phases apart)
      {60, Tipo::Testo, "SuffissoFileEdi",
       tipo == 1 ? Q("Suffisso nome file Filconad/Euritmo") : Q("Suffisso nome file Euritmo"),
       &SuffissoFileEdi},
      {60, Tipo::Intero, "CodScadenzaFornitori", Q("Scadenzario Fornitori"), &CodScadenzaFornitori},
      {60, Tipo::Flag, "AumentaRigheDettaglio",
       Q("Aumentare numero di righe iniziali del dettaglio"), &AumentaRigheDettaglio},
      {60, Tipo::Flag, "SommaQuantitaColonna1",
       Q("Somma le quantità degli articoli uguali sulla prima colonna aggiuntiva del dettaglio"),
       &SommaQuantitaColonna1},
      {60, Tipo::Flag, "BloccaDifferitoImmediato",
       Q("Bloccare il tipo documento Differito / Immediato"), &BloccaDifferitoImmediato},
      {60, Tipo::Flag, "ArticoliPredefinitiPerCliente",
       Q("Elenco Articoli Predefiniti diversi per ogni Punto Vendita"),
       &ArticoliPredefinitiPerCliente},
      {60, Tipo::Flag, "DatoAggNomePdfOk",
       Q("Nel nome file PDF si può utilizzare il valore del dato aggiuntivo ..."),
       &DatoAggNomePdfOk},
      {60, Tipo::Elenco, "DatoAggNomePdf", Q("dato aggiuntivo"), &DatoAggNomePdf,
       VociDatiAggiuntiviTipo()},
      {60, Tipo::Flag, "NomePdfPersOk", Q("Personalizzare i nomi file PDF"), &NomePdfPersOk},
      {60, Tipo::Testo, "NomePdfPers", Q("nome file PDF"), &NomePdfPers},
      {60,
       Tipo::Radio,
       "RaggruppamentoArticoli",
       Q(" Nel raggruppamento ") + articolo + Q(" ... "),
       &RaggruppamentoArticoli,
       {Q("raggruppa solo gli articoli"), Q("elimina quelli senza codice"),
        Q("sposta quelli senza codice all’inizio"), Q("sposta quelli senza codice alla fine")}},
      {60,
       Tipo::Radio,
       "MostraAvvisi",
       Q(" Visualizzare gli \"Avvisi\" "),
       &MostraAvvisi,
       {Q("Si"), Q("Si, con conferma"), Q("No")}},
      {60, Tipo::Flag, "GestioneNoteDoc", Q("Gestire le \"Note\" associate al documento"),
       &GestioneNoteDoc},
      {60, Tipo::Flag, "MostraNoteDoc", Q("Mostrare le \"Note\" quando si apre il documento "),
       &MostraNoteDoc},
      {60, Tipo::Flag, "GestioneVuoti", Q("Gestire il Riepilogo dei Vuoti a rendere"),
       &GestioneVuoti},
      {60, Tipo::Flag, "GestioneFirma", Q("Gestire la Firma grafica con il pennino"),
       &GestioneFirma},
      // 61 "61-Sconti"
      {61,
       Tipo::Radio,
       "TipoScontoDettaglio",
       Q("Nel dettaglio usa lo sconto "),
       &TipoScontoDettaglio,
       {Q("nessuno"), Q("della testata"), Q("dei servizi"), Q("a fasce"),
        Q("per quantità sui servizi"), Q("per quantità fisse")}},
      {61,
       Tipo::Radio,
       "GruppiScontoQuantita",
       Q(" Gruppi "),
       &GruppiScontoQuantita,
       {Q("2"), Q("3"), Q("4")}},
      {61, Tipo::Reale, "ScontoGruppo1", Q("meno di 1 conf."), &ScontoGruppo1, {}, Percentuale},
      {61, Tipo::Reale, "ScontoGruppo2", Q("1 o più conf."), &ScontoGruppo2, {}, Percentuale},
      {61, Tipo::Reale, "ScontoGruppo3", Q(""), &ScontoGruppo3, {}, Percentuale},
      {61, Tipo::Reale, "ScontoGruppo4", Q(""), &ScontoGruppo4, {}, Percentuale},
      {61, Tipo::Testo, "TestoDestinazione1", Q(" Alternative per indicare ... "),
       &TestoDestinazione1},
      {61, Tipo::Testo, "TestoDestinazione2", Q(""), &TestoDestinazione2},
      {61, Tipo::Testo, "TestoDestinazione3", Q(""), &TestoDestinazione3},
      {61, Tipo::Testo, "TestoDestinazione4", Q(""), &TestoDestinazione4},
      {61, Tipo::Testo, "TestoEvaso", Q("\"Ultimato\" nei Lavori"), &TestoEvaso},
      {61, Tipo::Testo, "TestoEvasi", Q("\"Ultimati\" nei Lavori"), &TestoEvasi},
      {61, Tipo::Testo, "TestoQuantita", Q("Quantità"), &TestoQuantita},
      {61, Tipo::Testo, "TestoColli", Q("Colli"), &TestoColliDoc},
      {61, Tipo::Intero, "DatoAggColoreRiepilogo",
       Q("Dato aggiuntivo testata doc. contenente il colore da utilizzare nel riepilogo"),
       &DatoAggColoreRiepilogo},
      {61, Tipo::Colonna, "ColonnaColoreDettaglio",
       Q("Colonna aggiuntiva contenente il colore da utilizzare nel dettaglio doc."),
       &ColonnaColoreDettaglio},
      // 62 "62-List-Pers"
      {62,
       Tipo::Radio,
       "GestioneListiniPers",
       Q(" Gestire i listini personalizzati "),
       &GestioneListiniPers,
       {Q("No"), Q("Visualizza ultimo prezzo e sconto"), Q("Proponi ultimo prezzo"),
        Q("Proponi ultimo sconto"), Q("Proponi ultimo prezzo e sconto")}},
      {62,
       Tipo::Radio,
       "AggiornaListiniPers",
       Q(" Aggiornare i listini personalizzati "),
       &AggiornaListiniPers,
       {Q("No"), Q("Solo se il Cliente ha un listino"), Q("Sempre per ogni Cliente")}},
      {62, Tipo::Flag, "ListiniSoloInStampa", Q("Aggiornare i listini solo in fase di stampa"),
       &ListiniSoloInStampa},
      // 63 "63-Trasf"
      {63, Tipo::Flag, "RaggruppaDestinatari",
       Q("Raggruppare i destinatari con lo stesso campo \"Codice\""), &RaggruppaDestinatari},
      {63, Tipo::Flag, "RaggruppaArticoliTrasf", Q("Raggruppare i servizi uguali"),
       &RaggruppaArticoliTrasf},
      {63, Tipo::Flag, "RaggruppaSenzaMisure",
       Q("Raggruppare per quantità senza considerare le misure"), &RaggruppaSenzaMisure},
      {63, Tipo::Flag, "RaggruppaConDescrizione",
       Q("Nel raggruppamento tenere conto della descrizione"), &RaggruppaConDescrizione},
      {63, Tipo::Flag, "SoloNumeroTrasf",
       Q("Inserire solo il numero senza la data del documento trasferito"), &SoloNumeroTrasf},
      {63,
       Tipo::Radio,
       "RiferimentiTrasf",
       Q(" Nel trasferimento riporta i riferimenti "),
       &RiferimentiTrasf,
       {Q("a fine dettaglio"), Q("separato per documento"), Q("nei dati aggiuntivi sulla riga N."),
        Q("nessuno")}},
      {63, Tipo::Intero, "RigaRiferimentiTrasf", Q("riga N."), &RigaRiferimentiTrasf},
      {63,
       Tipo::Radio,
       "DatiAggiuntiviTrasf",
       Q(" Nel trasferimento utilizza o inizializza i dati aggiuntivi  "),
       &DatiAggiuntiviTrasf,
       {Q("Inizializza solo le risposte predefinite"),
        Q("Utilizza quelli del documento trasferito"), Q("Nessuno"),
        Q("Inizializza risposte e campi dell'anagrafica")}},
      // 64 "64-Pers-Colonne" (the two grids apart)
      {64, Tipo::Flag, "OrdineColonnePers", Q("Personalizzato"), &OrdineColonnePers},
      {64, Tipo::Flag, "CalcolaColonneAggiuntive",
       Q("Calcola il valore delle colonne aggiuntive (formula in inizializza con ...)"),
       &CalcolaColonneAggiuntive},
      // 65 "65-Pers-FE"
      {65,
       Tipo::Radio,
       "RigheNonValorizzateFE",
       Q(" Come gestire le righe del dettaglio delle FE non valorizzate "),
       &RigheNonValorizzateFE,
       {Q("Inserire come Altri Dati "), Q("Unire alla riga valorizzata"), Q("Non riportare"),
        Q("Riportare sempre")}},
      {65, Tipo::Flag, "EliminaRigaRifDdtFE",
       Q("Eliminare nel dettaglio della FE la riga con i riferimenti dei DdT"),
       &EliminaRigaRifDdtFE},
      {65, Tipo::Intero, "RighePagamentiFE",
       Q("N. di righe pagamenti da riportare nei Dati Aggiuntivi della testata documento"),
       &RighePagamentiFE},
      {65, Tipo::Flag, "PesoConaiInFE", Q("Riportare nelle FE il peso relativo al CONAI"),
       &PesoConaiInFE},
      {65, Tipo::Flag, "DestinazioneInFE", Q("Riportare nella FE la Destinazione Merce "),
       &DestinazioneInFE},
      {65, Tipo::Flag, "BolloFEOk", Q("Applica l’imposta di bollo per importi superiori a ..."),
       &BolloFEOk},
      {65, Tipo::Reale, "SogliaBolloFE", Q("importo"), &SogliaBolloFE, {}, Importi},
      {65, Tipo::Flag, "BolloFESoloEsenti", Q("solo per importi IVA esenti"), &BolloFESoloEsenti},
      {65, Tipo::Flag, "BolloACliente", Q("addebita l'importo del bollo al Cliente"),
       &BolloACliente},
      {65, Tipo::Flag, "PezziDimensioniFE",
       Q("Riportare nella descrizione delle FE il numero di pezzi e le dimensioni"),
       &PezziDimensioniFE},
      {65, Tipo::Colonna, "ColonnaPuntoVendita",
       Q("Colonna aggiuntiva dove riportare il riferimento al Punto Vendita"),
       &ColonnaPuntoVendita},
      {65,
       Tipo::Radio,
       "ScontoFE",
       Q(" Utilizzare per lo sconto nelle FE "),
       &ScontoFE,
       {Q("La percentuale"), Q("L'importo"), Q("Entrambi")}},
  };
  controlli.insert(controlli.end(), seguenti.begin(), seguenti.end());
  return controlli;
}

// Every cell of a grid, row by row.
GrigliaTesti TestiGriglia(const platform::Griglia& g) {
  // The heading row and the number column are included, so testi[r][c] has the same coordinates as
  // the grid. Note the two orders: Cella takes the column first, while the result is indexed by
  // row first.
  GrigliaTesti testi;
  for (int r = 0; r < g.rowCount(); ++r) {
    QStringList riga;
    for (int c = 0; c < g.columnCount(); ++c) riga << g.Cella(c, r);
    testi.push_back(riga);
  }
  return testi;
}

// Searches the whole tree below w for an object with this name and this class, and gives null when
// either does not match. Most callers use the result without a test, so renaming a control or
// changing its widget class means updating the lookups too.
template <class T>
T* Trova(const QWidget* w, const QString& nome) {
  return w->findChild<T*>(nome);
}
template <class T>
T* Trova(const QWidget* w, const char* nome) {
  return w->findChild<T*>(QLatin1String(nome));
}

// The position in this array is the position in the text DatiPagamentoFE: an "S" as its third
// character, index 2, ticks "importo". Reordering the names would reinterpret texts already saved.
const char* const NomiPagamentoFE[5] = {"modalità", "scadenza", "importo", "Banca-IBAN", "codice"};

}  // namespace

// Prepares the window without putting values in it: the caller must still run CaricaTestoEmail and
// MostraParametri. The context is filled first because CostruisciPagine reads it for the note of
// page 63 and the import box depends on it; the tree is built last because it opens a page.
TFormSysFat::TFormSysFat(int tipoDocumento, QWidget* genitore)
    : QDialog(genitore), tipo_(tipoDocumento) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormSysFat"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Parametri Documento"));
  contesto_.tipo = tipo_;
  contesto_.riservati = ComandiRiservatiOk;
  contesto_.serieMultiple = !BollettarioUnico(tipo_);
  contesto_.campoConai = EsisteCampo(ArchivioArticoli, 53);
  contesto_.campoCauzione = EsisteCampo(ArchivioArticoli, 86);
  contesto_.produzione = ProduzioneAttiva();
  contesto_.parametriDestinazione = TrasferimentoParamDestOk;
  contesto_.ivaPerCassa = IvaPerCassaOk;
  contesto_.invioPec = FeInvioPecOk;
  contesto_.centriCosto = CentriCostoOk;

  Edit_Cerca = CreaControllo<QLineEdit>(this, "Edit_Cerca");
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca"));
  TreeView1 = CreaControllo<QTreeWidget>(this, "TreeView1");
  TreeView1->setHeaderHidden(true);
  ListBox_Cerca = CreaControllo<QListWidget>(this, "ListBox_Cerca");
  Label_Percorso = CreaControllo<QLabel>(this, "Label_Percorso");
  JvPageControl1 = CreaControllo<QStackedWidget>(this, "JvPageControl1");
  RichEdit_Help = CreaControllo<QTextEdit>(this, "RichEdit_Help");
  RichEdit_Help->setReadOnly(true);
  RichEdit_Help->setMaximumHeight(100);
  // The pages create the four grids that DimensionaColonne uses without a null test, so they must
  // exist before the first resize or show event reaches the window.
  CostruisciPagine();

  auto* aiuto = CreaControllo<QCheckBox>(this, "CheckBox_Help", QStringLiteral("Help"));
  aiuto->setChecked(HelpParametriVisibileOk);
  RichEdit_Help->setVisible(HelpParametriVisibileOk);
  // AttivaPagina skips the help text while the panel is hidden, so the panel may hold the text of
  // an earlier page, or none. Showing it therefore loads the text of the page in view.
  connect(aiuto, &QCheckBox::clicked, this, [this, aiuto] {
    HelpParametriVisibileOk = aiuto->isChecked();
    RichEdit_Help->setVisible(HelpParametriVisibileOk);
    if (HelpParametriVisibileOk)
      CaricaInfoRtf(RichEdit_Help, true, QStringLiteral("FormSysFat"), PaginaAttiva());
  });
  auto* okb = CreaControllo<QPushButton>(this, "BitBtn_Ok", QStringLiteral("OK"));
  auto* annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  auto* help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  auto* importa = CreaControllo<QPushButton>(this, "BitBtn_Importa", QStringLiteral("Importa"));
  auto* daFile = CreaControllo<QCheckBox>(this, "CheckBox_DaFile", QStringLiteral("da file"));
  daFile->setVisible(contesto_.serieMultiple);
  // With a single series there is no other series to import from, so the box is ticked and hidden
  // and BitBtn_ImportaClick goes straight to the file choice. With several series it starts
  // unticked, and the user ticks it to import from a file instead.
  daFile->setChecked(!contesto_.serieMultiple);
  auto* ripristina =
      CreaControllo<QPushButton>(this, "BitBtn_Ripristina", QStringLiteral("Ripristina"));
  ripristina->setVisible(ComandiRiservatiOk);

  auto* sinistra = CreaControllo<QWidget>(this, "Panel_Sinistra");
  platform::LayoutFinestra(sinistra, {Edit_Cerca, TreeView1, ListBox_Cerca});
  auto* destra = CreaControllo<QWidget>(this, "Panel_Par");
  platform::LayoutFinestra(destra, {Label_Percorso, JvPageControl1});
  // The splitter gives the tree about a quarter of the width at the start, 240 to 760, and the
  // user can drag the border between the two panels.
  auto* divisore = new QSplitter(this);
  divisore->addWidget(sinistra);
  divisore->addWidget(destra);
  divisore->setSizes({240, 760});
  platform::LayoutFinestra(this, {divisore, RichEdit_Help,
                                  platform::LayoutRiga({aiuto, platform::Elastico{}, importa,
                                                        daFile, ripristina, help, okb, annulla})});
  resize(1040, 700);

  connect(TreeView1, &QTreeWidget::itemClicked, this, &TFormSysFat::TreeView1Click);
  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormSysFat::Edit_CercaChange);
  connect(ListBox_Cerca, &QListWidget::itemClicked, this, &TFormSysFat::ListBox_CercaClick);
  connect(okb, &QPushButton::clicked, this, &TFormSysFat::BitBtn_OkClick);
  connect(annulla, &QPushButton::clicked, this, &TFormSysFat::BitBtn_AnnullaClick);
  connect(help, &QPushButton::clicked, this, &TFormSysFat::BitBtn_HelpClick);
  connect(importa, &QPushButton::clicked, this, &TFormSysFat::BitBtn_ImportaClick);
  connect(ripristina, &QPushButton::clicked, this, &TFormSysFat::BitBtn_RipristinaClick);
  // Comes after the pages, the path label and the help panel, because building the tree opens page
  // 10 and that uses all three.
  CostruisciAlbero();
}

// Creates one scrollable form per page in two passes: first the controls of the table that belong
// to the page, then the controls the table cannot describe, such as grids, buttons and values that
// need a conversion. The widgets stay without their stored values until MostraParametri runs.
void TFormSysFat::CostruisciPagine() {
  using platform::CreaControllo;
  const std::vector<DefControllo> controlli = TabellaControlli(tipo_);
  // This order is the order of the pages in the stack and, through IndiceRicerca, of the search
  // hits. All the pages are built for every type; AttivaPagina decides which ones can be opened.
  for (int p : PagineParametri()) {
    // The name carries the page number and is a contract: AttivaPagina looks the page up as
    // "TabSheet_" plus the number, and PaginaAttiva cuts the number out again after those nine
    // characters.
    const QByteArray nome = "TabSheet_" + QByteArray::number(p);
    auto* area = new QScrollArea(JvPageControl1);
    area->setObjectName(QString::fromLatin1(nome));
    area->setWidgetResizable(true);
    auto* pagina = CreaControllo<QWidget>(area, (nome + "_Panel").constData());
    pagina->setWindowTitle(TitoloPaginaParametri(p));
    auto* modulo = new QFormLayout(pagina);
    // Adds a form row and records the form layout under the control's name. ApplicaRegole needs
    // that record to hide a control together with its label, and Titolo needs it to read the
    // label's text. The test is for a null caption, meaning no label at all, and not for an empty
    // one.
    const auto riga = [&](const char* n, QWidget* w, const QString& etichetta = QString()) {
      // An empty caption keeps its label too: some captions change with the choices.
      if (etichetta.isNull())
        modulo->addRow(w);
      else
        modulo->addRow(new QLabel(etichetta, pagina), w);
      righe_[QLatin1String(n)] = modulo;
      return w;
    };
    for (const DefControllo& c : controlli) {
      if (c.pagina != p) continue;
      switch (c.tipo) {
        // The two kinds look the same to the user; the difference, a boolean or an integer of 1 or
        // 2, is handled when the value is shown and read.
        case Tipo::Flag:
        case Tipo::UnoDue: {
          auto* b = CreaControllo<QCheckBox>(pagina, c.nome, c.etichetta);
          // The signal is clicked and not toggled: it comes from the user and not from setChecked.
          // MostraParametri can thus set the boxes one after another without running the rules on
          // a half-filled window, and code that ticks a box has to call ApplicaRegole itself.
          connect(b, &QCheckBox::clicked, this, &TFormSysFat::ApplicaRegole);
          riga(c.nome, b);
          break;
        }
        case Tipo::Radio: {
          auto* g = new platform::GruppoRadio(pagina, c.nome, c.etichetta, c.voci,
                                              c.voci.size() > 4 ? 2 : 1);
          connect(g, &platform::GruppoRadio::Cliccato, this, &TFormSysFat::ApplicaRegole);
          riga(c.nome, g);
          break;
        }
        case Tipo::Elenco:
        case Tipo::Colonna:
        case Tipo::ElencoTesto: {
          auto* e = CreaControllo<QComboBox>(pagina, c.nome);
          e->setEditable(c.tipo == Tipo::ElencoTesto);
          // A Colonna row leaves its own voci empty and gets the common list of additional
          // columns, where the index is the column number.
          e->addItems(c.tipo == Tipo::Colonna ? ElencoColonne() : c.voci);
          // The activated signal is raised by the user's choice and not by setCurrentIndex, for
          // the same reason as with the check boxes.
          connect(e, &QComboBox::activated, this, &TFormSysFat::ApplicaRegole);
          riga(c.nome, e, c.etichetta);
          break;
        }
        case Tipo::Intero: {
          auto* s = CreaControllo<QSpinBox>(pagina, c.nome);
          // A spin box starts with the range 0 to 99 and clamps what it is given. Without this
          // line a negative VariazioneNumero or a four-digit year would be altered by merely
          // showing it and then saved altered.
          s->setRange(-99999, 99999);
          riga(c.nome, s, c.etichetta);
          break;
        }
        case Tipo::Testo:
        case Tipo::Reale: {
          auto* e = CreaControllo<QLineEdit>(pagina, c.nome);
          if (c.tipo == Tipo::Reale) {
            // The format is copied because the lambda outlives the local table that c refers to.
            // What is captured is the row's code and not the resolved one, so CodiceFormato picks
            // up the setting valid when the user leaves the field.
            const int formato = c.formato;
            connect(e, &QLineEdit::editingFinished, this, [e, formato] {
              QString testo;
              RiformattaNumeroAvvisa(e->text(), CodiceFormato(formato), testo);
              e->setText(testo);
            });
          }
          riga(c.nome, e, c.etichetta);
          break;
        }
      }
    }
    // Runs after the table loop because several cases look up controls the loop has just made,
    // such as NotaCreditoIniz or PecCc. Rows added with addRow go below those of the table;
    // insertRow is used where something must stand above them.
    switch (p) {
      case 10:
        connect(Trova<QCheckBox>(pagina, "NotaCreditoIniz"), &QCheckBox::clicked, this,
                &TFormSysFat::NotaCreditoClick);
        break;
      case 11: {
        // Kept out of the table since the field shows the percentage without its sign. The sign
        // depends on CassaPrevidenza and is put back in LeggiParametri.
        auto* e = CreaControllo<QLineEdit>(pagina, "PercContributi");
        riga("PercContributi", e, EtichettaContributi);
        break;
      }
      case 12: {
        // Four columns by 34 rows: the heading plus rows 1 to 33, which match the indexes of
        // NomeDatoAggiuntivo and the arrays beside it. Column 1 is the label, column 2 the default
        // answer and column 3 the warning mark, "S" or empty.
        GrigliaDatiAggiuntivi = new platform::Griglia(pagina, "GrigliaDatiAggiuntivi", 4, 34, 1, 1);
        GrigliaDatiAggiuntivi->setMinimumHeight(320);
        const QStringList titoli{QStringLiteral("N."), QStringLiteral("Dati personalizzati"),
                                 QStringLiteral("Risposte predefinite"), QString()};
        for (int c = 0; c < 4; ++c) GrigliaDatiAggiuntivi->ImpostaCella(c, 0, titoli[c]);
        for (int r = 1; r <= 33; ++r)
          GrigliaDatiAggiuntivi->ImpostaCella(0, r,
                                              QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')));
        GrigliaDatiAggiuntivi->ImpostaModifica(true);
        modulo->addRow(GrigliaDatiAggiuntivi);
        auto* modifica =
            CreaControllo<QCheckBox>(pagina, "CheckBox_ModificaEtichette",
                                     QStringLiteral("Modifica \"Dati Personalizzati\""));
        auto* assegna = CreaControllo<QPushButton>(pagina, "Button_AssegnaDatiDef",
                                                   QStringLiteral("Assegna dati def."));
        auto* fil = CreaControllo<QPushButton>(pagina, "Button_Fil", QStringLiteral("Fil"));
        auto* ricava = CreaControllo<QPushButton>(pagina, "Button_RicavaRisposte",
                                                  QStringLiteral("Ricava Risposte"));
        auto* copia =
            CreaControllo<QPushButton>(pagina, "Button_CopiaDatiAgg", QStringLiteral("Copia"));
        auto* incolla =
            CreaControllo<QPushButton>(pagina, "Button_IncollaDatiAgg", QStringLiteral("Incolla"));
        auto* unisci =
            CreaControllo<QPushButton>(pagina, "Button_UnisciDatiAgg", QStringLiteral("Unisci"));
        modulo->addRow(platform::LayoutRiga(
            {modifica, assegna, fil, ricava, platform::Elastico{}, copia, incolla, unisci}));
        auto* risposte = CreaControllo<QPushButton>(pagina, "Button_RisposteDatiAgg",
                                                    QStringLiteral("Risposte"));
        auto* tabella =
            CreaControllo<QPushButton>(pagina, "Button_TabellaDatiAgg", QStringLiteral("Tabella"));
        auto* avvisa = new platform::GruppoRadio(pagina, "RadioGroup_AvvisaDatiAgg",
                                                 QStringLiteral("Avvisare se vuoto:"),
                                                 {QStringLiteral("Si"), QStringLiteral("No")}, 2);
        modulo->addRow(platform::LayoutRiga({risposte, tabella, avvisa, platform::Elastico{}}));
        // The handlers shared by the two data grids take a flag: true means this grid, the
        // additional data of page 12, and false the e-invoice grid of page 14.
        connect(risposte, &QPushButton::clicked, this, [this] { ScegliRisposta(true); });
        connect(GrigliaDatiAggiuntivi, &platform::Griglia::cellDoubleClicked, this,
                [this] { ScegliRisposta(true); });
        connect(tabella, &QPushButton::clicked, this, &TFormSysFat::Button_TabellaDatiAggClick);
        // Index 0 is "Si", so the handler receives true when the user wants a warning for an empty
        // value on the current row.
        connect(avvisa, &platform::GruppoRadio::Cliccato, this,
                [this](int i) { ImpostaAvviso(true, i == 0); });
        // The group shows the mark of one row at a time, so it has to be refreshed whenever the
        // current cell moves.
        connect(GrigliaDatiAggiuntivi, &platform::Griglia::currentCellChanged, this,
                [this] { MostraAvviso(true); });
        // Hidden at first to agree with the unticked box. The connection uses toggled, so the
        // button and the caption of the box follow its state even when code changes it.
        assegna->setVisible(false);
        connect(modifica, &QCheckBox::toggled, this, [modifica, assegna](bool on) {
          modifica->setText(on ? QStringLiteral("Modifica")
                               : QStringLiteral("Modifica \"Dati Personalizzati\""));
          assegna->setVisible(on);
        });
        connect(assegna, &QPushButton::clicked, this, &TFormSysFat::Button_AssegnaDatiDefClick);
        connect(fil, &QPushButton::clicked, this, &TFormSysFat::Button_FilClick);
        connect(ricava, &QPushButton::clicked, this, &TFormSysFat::Button_RicavaRisposteClick);
        connect(copia, &QPushButton::clicked, this, [this] { Button_CopiaClick(true); });
        connect(incolla, &QPushButton::clicked, this, [this] { Button_IncollaClick(true, false); });
        connect(unisci, &QPushButton::clicked, this, [this] { Button_IncollaClick(true, true); });
        break;
      }
      case 13: {
        auto* oggetto = CreaControllo<QLineEdit>(pagina, "Edit_Oggetto");
        auto* tabOggetto =
            CreaControllo<QPushButton>(pagina, "Button_TabOggetto", QStringLiteral("..."));
        tabOggetto->setToolTip(QStringLiteral("Oggetto mail"));
        modulo->addRow(QStringLiteral("Oggetto"), platform::LayoutRiga({oggetto, tabOggetto}));
        connect(tabOggetto, &QPushButton::clicked, this, [oggetto] {
          QString scelto;
          ScegliDaTabella(QStringLiteral("Oggetto mail"), QString(), QStringLiteral("OggEmail.tab"),
                          scelto, -1, true, true, false, oggetto->text());
          // TabellaConfermata is a program-wide flag telling how the table choice ended, so it is
          // read straight after the call, before another table can be opened. Without confirmation
          // the subject stays as typed.
          if (TabellaConfermata) oggetto->setText(scelto);
        });
        // Subject, Cc, Ccn and body belong to the mail text file and not to the parameter set, so
        // they are absent from the table: CaricaTestoEmail fills them and ScriviTestoEmail writes
        // them. The certified-mail addresses PecCc and PecCcn, on the same page, are parameters
        // and do come from the table.
        auto* cc = CreaControllo<QCheckBox>(pagina, "CheckBox_Cc", QStringLiteral("Cc"));
        auto* editCc = CreaControllo<QLineEdit>(pagina, "Edit_Cc");
        modulo->addRow(cc, editCc);
        auto* ccn = CreaControllo<QCheckBox>(pagina, "CheckBox_Ccn", QStringLiteral("Ccn"));
        auto* editCcn = CreaControllo<QLineEdit>(pagina, "Edit_Ccn");
        modulo->addRow(ccn, editCcn);
        // Typing an address checks the box beside it.
        for (auto [b, e] :
             {std::pair{cc, editCc}, std::pair{ccn, editCcn},
              std::pair{Trova<QCheckBox>(pagina, "PecCcOk"), Trova<QLineEdit>(pagina, "PecCc")},
              std::pair{Trova<QCheckBox>(pagina, "PecCcnOk"), Trova<QLineEdit>(pagina, "PecCcn")}})
          connect(e, &QLineEdit::textEdited, b, [b] { b->setChecked(true); });
        RichEdit_Email = CreaControllo<QTextEdit>(pagina, "RichEdit_Email");
        RichEdit_Email->setAcceptRichText(true);
        RichEdit_Email->setMinimumHeight(220);
        modulo->addRow(RichEdit_Email);
        auto* leggi =
            CreaControllo<QPushButton>(pagina, "Button_LeggiEmail", QStringLiteral("Leggi"));
        leggi->setToolTip(
            QStringLiteral("Consente di leggere da disco l'oggetto e il testo dell'email "
                           "precedentemente salvati"));
        auto* salva =
            CreaControllo<QPushButton>(pagina, "Button_SalvaEmail", QStringLiteral("Salva"));
        salva->setToolTip(
            QStringLiteral("Consente di salvare su disco l'oggetto e il testo dell'email"));
        modulo->addRow(platform::LayoutRiga({leggi, salva, platform::Elastico{}}));
        connect(leggi, &QPushButton::clicked, this, &TFormSysFat::Button_LeggiEmailClick);
        connect(salva, &QPushButton::clicked, this, &TFormSysFat::Button_SalvaEmailClick);
        break;
      }
      case 14: {
        // Rows 1 to 99 match the indexes of RispostaDatoFE and AvvisaDatoFE. The label column is
        // written here once from EtichettaDatoFE and is neither refreshed by MostraParametri nor
        // read back by LeggiParametri; what gets stored is the answer and the warning mark.
        GrigliaDatiFE = new platform::Griglia(pagina, "GrigliaDatiFE", 4, 100, 1, 1);
        GrigliaDatiFE->setMinimumHeight(360);
        const QStringList titoli{QStringLiteral("N."), QStringLiteral("Campi Documento El."),
                                 QStringLiteral("Risposte predefinite"), QString()};
        for (int c = 0; c < 4; ++c) GrigliaDatiFE->ImpostaCella(c, 0, titoli[c]);
        for (int r = 1; r <= 99; ++r) {
          GrigliaDatiFE->ImpostaCella(0, r, QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')));
          GrigliaDatiFE->ImpostaCella(1, r, EtichettaDatoFE(r));
        }
        GrigliaDatiFE->ImpostaModifica(true);
        modulo->addRow(GrigliaDatiFE);
        auto* copia =
            CreaControllo<QPushButton>(pagina, "Button_CopiaDatiFE", QStringLiteral("Copia"));
        auto* incolla =
            CreaControllo<QPushButton>(pagina, "Button_IncollaDatiFE", QStringLiteral("Incolla"));
        auto* unisci =
            CreaControllo<QPushButton>(pagina, "Button_UnisciDatiFE", QStringLiteral("Unisci"));
        auto* risposte =
            CreaControllo<QPushButton>(pagina, "Button_RisposteDatiFE", QStringLiteral("Risposte"));
        auto* avvisa = new platform::GruppoRadio(pagina, "RadioGroup_AvvisaDatiFE",
                                                 QStringLiteral("Avvisare se vuoto:"),
                                                 {QStringLiteral("Si"), QStringLiteral("No")}, 2);
        modulo->addRow(
            platform::LayoutRiga({risposte, avvisa, platform::Elastico{}, copia, incolla, unisci}));
        connect(risposte, &QPushButton::clicked, this, [this] { ScegliRisposta(false); });
        connect(avvisa, &platform::GruppoRadio::Cliccato, this,
                [this](int i) { ImpostaAvviso(false, i == 0); });
        connect(GrigliaDatiFE, &platform::Griglia::currentCellChanged, this,
                [this] { MostraAvviso(false); });
        connect(copia, &QPushButton::clicked, this, [this] { Button_CopiaClick(false); });
        connect(incolla, &QPushButton::clicked, this,
                [this] { Button_IncollaClick(false, false); });
        connect(unisci, &QPushButton::clicked, this, [this] { Button_IncollaClick(false, true); });
        break;
      }
      case 20: {
        auto* b = CreaControllo<QPushButton>(pagina, "ButtonContabilizza",
                                             QStringLiteral("Attiva/Disattiva"));
        b->setToolTip(QStringLiteral(
            "Attiva o disattiva l’aggiornamento nella contabilizzazione del documento"));
        // Registered like a table control, although it has no value, so that ApplicaRegole can
        // hide its whole row if the rules name it.
        riga("ButtonContabilizza", b);
        connect(b, &QPushButton::clicked, this, &TFormSysFat::Button_ContabilizzaClick);
        break;
      }
      case 21: {
        // Inserted at the top; the six module rows then go in at positions 1 to 6, pushing the
        // rows that came from the table further down.
        modulo->insertRow(0, CreaControllo<QLabel>(
                                 pagina, "Label_Moduli",
                                 QStringLiteral("Moduli utilizzabili nella stampa del documento")));
        for (int n = 1; n <= 6; ++n) {
          const QByteArray s = QByteArray::number(n);
          auto* b = CreaControllo<QCheckBox>(pagina, ("CheckBox_Modulo" + s).constData(),
                                             QStringLiteral("Stampare"));
          auto* e = CreaControllo<QLineEdit>(pagina, ("Edit_Modulo" + s).constData());
          auto* m = CreaControllo<QPushButton>(pagina, ("Button_ModificaModulo" + s).constData(),
                                               QStringLiteral("Modifica"));
          auto* f = CreaControllo<QPushButton>(pagina, ("Button_SfogliaModulo" + s).constData(),
                                               QStringLiteral("Sfoglia ..."));
          modulo->insertRow(n, QStringLiteral("Modulo %1").arg(n),
                            platform::LayoutRiga({b, e, m, f}));
          // Ticking a module can change which one is the default, the first ticked, and
          // ApplicaRegole is where the highlight is recomputed.
          connect(b, &QCheckBox::clicked, this, &TFormSysFat::ApplicaRegole);
          connect(m, &QPushButton::clicked, this, [this, n] { Button_ModificaModuloClick(n); });
          connect(f, &QPushButton::clicked, this, [this, n] { Button_SfogliaModuloClick(n); });
        }
        auto* b = CreaControllo<QCheckBox>(
            pagina, "CampoNomeModuloOk",
            QStringLiteral("Inserire il nome del Modulo sul campo aggiuntivo N. "));
        riga("CampoNomeModuloOk", b);
        auto* s = CreaControllo<QSpinBox>(pagina, "CampoNomeModulo");
        s->setRange(0, 999);
        riga("CampoNomeModulo", s, QStringLiteral("N."));
        connect(b, &QCheckBox::clicked, this, [this, b, s] {
          // Ticking the box while the number is 0 proposes 30, so that the choice has an effect.
          // LeggiParametri accepts 1 to 33, the rows of the additional data, and stores 0 for
          // anything else, which means off.
          if (b->isChecked() && s->value() == 0) s->setValue(30);
          ApplicaRegole();
        });
        break;
      }
      case 31: {
        auto* copia =
            CreaControllo<QPushButton>(pagina, "Button_CopiaFormule", QStringLiteral("Copia"));
        auto* incolla =
            CreaControllo<QPushButton>(pagina, "Button_IncollaFormule", QStringLiteral("Incolla"));
        modulo->addRow(platform::LayoutRiga({platform::Elastico{}, copia, incolla}));
        connect(copia, &QPushButton::clicked, this, &TFormSysFat::Button_CopiaFormuleClick);
        connect(incolla, &QPushButton::clicked, this, &TFormSysFat::Button_IncollaFormuleClick);
        break;
      }
      case 60: {
        auto* b = CreaControllo<QCheckBox>(
            pagina, "FasiLavorazioneOk",
            QStringLiteral("Gestire le fasi di lavorazione del documento"));
        // This row is inserted without being recorded in righe_, so the rules would act on the box
        // itself. The list below it has a label and is recorded by hand, so that label and list
        // disappear together.
        modulo->insertRow(0, b);
        auto* e = CreaControllo<QComboBox>(pagina, "FasiLavorazione");
        e->addItems({QStringLiteral("Tipo + Fase + Fine"), QStringLiteral("Tipo + Fine"),
                     QStringLiteral("Liquidazione Prov. Agente")});
        modulo->insertRow(1, QStringLiteral("fasi"), e);
        righe_[QStringLiteral("FasiLavorazione")] = modulo;
        connect(b, &QCheckBox::clicked, this, &TFormSysFat::ApplicaRegole);
        auto* forf = CreaControllo<QPushButton>(pagina, "ButtonRegimeForfettario",
                                                QStringLiteral("Imposta \"Regime Forfettario\""));
        riga("ButtonRegimeForfettario", forf);
        connect(forf, &QPushButton::clicked, this, &TFormSysFat::Button_RegimeForfettarioClick);
        break;
      }
      case 63: {
        // The same page can govern either end of a transfer, depending on a program setting, and
        // the note tells the user which one applies: in red when the parameters of the target
        // document are used, in blue when those of the source are.
        auto* nota = CreaControllo<QLabel>(pagina, "Label_NotaTrasf");
        nota->setWordWrap(true);
        if (contesto_.parametriDestinazione) {
          nota->setText(
              QStringLiteral("N.B. I parametri di questa pagina si utilizzano nel trasferimento da "
                             "altro documento "
                             "a questo documento (>>> DESTINAZIONE <<<)"));
          nota->setStyleSheet(QStringLiteral("color: red"));
        } else {
          nota->setText(QStringLiteral(
              "N.B. I parametri di questa pagina si utilizzano nel trasferimento da questo "
              "documento ad altro documento  (ORIGINE)"));
          nota->setStyleSheet(QStringLiteral("color: blue"));
        }
        modulo->insertRow(0, nota);
        break;
      }
      case 64: {
        // The heading plus 27 rows. Column 0 holds the letter that identifies a column and is
        // reduced to a width of 1 in DimensionaColonne; column 1 shows its name. The order that
        // gets saved is read from column 0, so the letters must travel with the names whenever
        // rows move.
        GrigliaOrdineColonne = new platform::Griglia(pagina, "GrigliaOrdineColonne", 2, 28, 1, 1);
        GrigliaOrdineColonne->ImpostaCella(1, 0, QStringLiteral("Nome"));
        GrigliaOrdineColonne->setMinimumHeight(240);
        riga("GrigliaOrdineColonne", GrigliaOrdineColonne,
             QStringLiteral(" Ordine delle colonne "));
        auto* su = CreaControllo<QPushButton>(pagina, "ButtonSu", QStringLiteral("Su"));
        auto* giu = CreaControllo<QPushButton>(pagina, "ButtonGiu", QStringLiteral("Giù"));
        auto* iniziale = CreaControllo<QPushButton>(
            pagina, "ButtonOrdineIniziale",
            QStringLiteral("Ripristina l’ordine delle colonne iniziale (default)"));
        riga("ButtonSu", su);
        riga("ButtonGiu", giu);
        riga("ButtonOrdineIniziale", iniziale);
        connect(su, &QPushButton::clicked, this, [this] { SpostaOrdineColonna(true); });
        connect(giu, &QPushButton::clicked, this, [this] { SpostaOrdineColonna(false); });
        connect(iniziale, &QPushButton::clicked, this, &TFormSysFat::Button_OrdineInizialeClick);
        // The heading plus one row for each of the twelve additional columns. Column 3 shows a
        // description of the rounding, while the code itself lives in ArrotondaColonna at the same
        // row number.
        GrigliaColonneAgg = new platform::Griglia(pagina, "GrigliaColonneAgg", 4, 13, 1, 1);
        const QStringList titoli{QString(), QStringLiteral("Etichetta"),
                                 QStringLiteral("Inizializza con ..."),
                                 QStringLiteral("Eventuale Arrotondamento")};
        for (int c = 0; c < 4; ++c) GrigliaColonneAgg->ImpostaCella(c, 0, titoli[c]);
        for (int r = 1; r <= 12; ++r)
          GrigliaColonneAgg->ImpostaCella(0, r, QStringLiteral("C%1").arg(r));
        GrigliaColonneAgg->ImpostaModifica(true);
        GrigliaColonneAgg->setMinimumHeight(240);
        modulo->addRow(QStringLiteral(" Colonne aggiuntive del dettaglio "), GrigliaColonneAgg);
        connect(GrigliaColonneAgg, &platform::Griglia::cellDoubleClicked, this,
                [this](int riga, int colonna) {
                  // Just the rounding column of a data row opens the choice; a double click
                  // elsewhere leaves the cell to normal editing.
                  if (colonna != 3 || riga < 1) return;
                  // The grid can be edited, so the user may have blanked the description by hand
                  // while the variable still has the old code. An empty cell therefore counts as
                  // no rounding and the choice starts from 0.
                  const int codice =
                      ScegliArrotondamento(QStringLiteral("Colonna Aggiuntiva N.%1").arg(riga),
                                           GrigliaColonneAgg->Modello().Cella(3, riga).isEmpty()
                                               ? 0
                                               : ArrotondaColonna[riga]);
                  // Written into the variable at once, without waiting for OK, because the grid
                  // has no place for the code. If the window is cancelled, the reload at the end
                  // of ApriParametriDocumento puts the old code back.
                  ArrotondaColonna[riga] = codice;
                  GrigliaColonneAgg->ImpostaCella(
                      3, riga, codice ? DescrizioneArrotondamento(codice) : QString());
                });
        auto* copia =
            CreaControllo<QPushButton>(pagina, "Button_CopiaColonne", QStringLiteral("Copia"));
        auto* incolla =
            CreaControllo<QPushButton>(pagina, "Button_IncollaColonne", QStringLiteral("Incolla"));
        modulo->addRow(platform::LayoutRiga({platform::Elastico{}, copia, incolla}));
        connect(copia, &QPushButton::clicked, this, &TFormSysFat::Button_CopiaColonneClick);
        connect(incolla, &QPushButton::clicked, this, &TFormSysFat::Button_IncollaColonneClick);
        // The width of the columns depends on this box: three share the view while the values are
        // computed, two otherwise.
        connect(Trova<QCheckBox>(pagina, "CalcolaColonneAggiuntive"), &QCheckBox::clicked, this,
                &TFormSysFat::DimensionaColonne);
        // The grid is refilled from the stored order or from the default one, according to the
        // box. Rows moved since the window was filled are replaced, because OrdineColonne changes
        // when LeggiParametri runs.
        connect(Trova<QCheckBox>(pagina, "OrdineColonnePers"), &QCheckBox::clicked, this, [this] {
          RiempiOrdineColonne(OrdineColonne,
                              Trova<QCheckBox>(this, "OrdineColonnePers")->isChecked());
        });
        break;
      }
      case 65: {
        // The variable is a boolean but is offered as two choices, which no kind of the table
        // covers. Index 1, "Dopo", stands for true.
        auto* g = new platform::GruppoRadio(
            pagina, "RigheNonValorizzateDopo",
            QStringLiteral(" Posizione delle righe non valorizzate rispetto a quelle valorizzate "),
            {QStringLiteral("Prima"), QStringLiteral("Dopo")});
        riga("RigheNonValorizzateDopo", g);
        QList<QWidget*> caselle;
        // CheckBox_PagFE1 to CheckBox_PagFE5 take their captions from NomiPagamentoFE; box i + 1
        // corresponds to character i of DatiPagamentoFE.
        for (int i = 0; i < 5; ++i)
          caselle << CreaControllo<QCheckBox>(
              pagina, ("CheckBox_PagFE" + QByteArray::number(i + 1)).constData(),
              QString::fromUtf8(NomiPagamentoFE[i]));
        auto* righePag =
            platform::LayoutRiga({caselle[0], caselle[1], caselle[2], caselle[3], caselle[4]});
        modulo->addRow(QStringLiteral("Nei pagamenti riportare:"), righePag);
        auto* forf = CreaControllo<QPushButton>(pagina, "ButtonRegimeForfettarioFE",
                                                QStringLiteral("Regime Forfettario"));
        riga("ButtonRegimeForfettarioFE", forf);
        connect(forf, &QPushButton::clicked, this, &TFormSysFat::Button_RegimeForfettarioClick);
        break;
      }
      default:
        break;
    }
    area->setWidget(pagina);
    JvPageControl1->addWidget(area);
  }
  // Summary filters: type 2's second reads " Accettati ", type 3's first " Ultimati ".
  auto etichetta = [this](const char* nome, const QString& testo) {
    // Replaces the label of a table row after all pages exist. A name without a recorded row is
    // ignored. The search picks up the new wording because Titolo reads the label on the form and
    // not the caption in the table.
    auto it = righe_.find(QLatin1String(nome));
    if (it == righe_.end()) return;
    if (auto* l = qobject_cast<QLabel*>(it->second->labelForField(Trova<QWidget>(this, nome))))
      l->setText(testo);
  };
  if (tipo_ == 2) etichetta("FiltroRiepilogo2", QStringLiteral(" Accettati "));
  if (tipo_ == 3) etichetta("FiltroRiepilogo1", QStringLiteral(" Ultimati "));
}

// Turns the flat list of nodes into a tree of two levels: a child is attached to the last top node
// met before it, so the order of the list matters. A child that came before the first top node
// would itself become a top node.
void TFormSysFat::CostruisciAlbero() {
  TreeView1->clear();
  QTreeWidgetItem* padre = nullptr;
  QTreeWidgetItem* inizializza = nullptr;
  for (const NodoParametri& n : AlberoParametri(tipo_)) {
    auto* nodo = n.figlio && padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
    if (!n.figlio) padre = nodo;
    nodo->setText(0, n.testo);
    // The page number travels with the node; TreeView1Click reads it from there, so the text of a
    // node is free to change.
    nodo->setData(0, Qt::UserRole, n.pagina);
    if (n.pagina == 10) inizializza = nodo;
  }
  TreeView1->expandAll();
  // The window opens on page 10. The handler is called directly because the itemClicked signal
  // comes from the user's mouse and not from a selection made in code.
  if (inizializza) TreeView1Click(inizializza);
}

void TFormSysFat::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  DimensionaColonne();
}

// The widths are computed from the page area, whose final size is known once the layout has been
// applied, so they are set again when the window is shown.
void TFormSysFat::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  DimensionaColonne();
}

// Shares out the widths of the four grids according to the current width of the page area. It runs
// on show, on resize and when the user clicks CalcolaColonneAggiuntive.
void TFormSysFat::DimensionaColonne() {
  // The additional-data and e-invoice grids: 7 % and 40 % of the width for the number and
  // the label, a narrow warn column, the rest for the answer.
  for (platform::Griglia* g : {GrigliaDatiAggiuntivi, GrigliaDatiFE}) {
    // With a page area 760 wide this gives 700, divided into 49 for the number, 280 for the label,
    // 24 for the warning mark and the remaining 347 for the answer. The floor of 300 keeps the
    // answer column positive in a very narrow window.
    const int larghezza = qMax(300, JvPageControl1->width() - 60);
    const int numero = larghezza * 7 / 100, etichetta = larghezza * 40 / 100, avviso = 24;
    g->ImpostaLarghezzaColonna(0, numero);
    g->ImpostaLarghezzaColonna(1, etichetta);
    g->ImpostaLarghezzaColonna(2, larghezza - numero - etichetta - avviso);
    g->ImpostaLarghezzaColonna(3, avviso);
  }
  const int larghezza = qMax(300, JvPageControl1->width() - 260);
  // The letter column shrinks to one pixel but is not removed, since moving, copying and saving
  // the order all read it.
  GrigliaOrdineColonne->ImpostaLarghezzaColonna(0, 1);
  GrigliaOrdineColonne->ImpostaLarghezzaColonna(1, larghezza - 1);
  // The additional columns: three columns in view while they are computed, else two.
  const int visibili = ValoreControllo(QStringLiteral("CalcolaColonneAggiuntive")) ? 3 : 2;
  // For an area 760 wide, larghezza is 500, so after the 50 of the first column each of the others
  // gets 150 with three in view and 225 with two. In the second case the rounding column keeps the
  // same width and falls outside the view, where scrolling reaches it.
  const int colonna = (larghezza - 50) / visibili;
  GrigliaColonneAgg->ImpostaLarghezzaColonna(0, 50);
  for (int c = 1; c <= 3; ++c) GrigliaColonneAgg->ImpostaLarghezzaColonna(c, colonna);
}

// Shows a page and loads its help text. Pages 14, 15 and 65 are refused for types other than 1 and
// 5. On a refusal or an unknown number it returns false and changes nothing, so callers update the
// path text after a true result.
bool TFormSysFat::AttivaPagina(int pagina) {
  const bool fattura = tipo_ == 1 || tipo_ == 5;
  if ((pagina == 14 || pagina == 15 || pagina == 65) && !fattura) return false;
  // The search is limited to direct children, which are the pages themselves, and so does not
  // descend into the many controls inside them.
  auto* p = JvPageControl1->findChild<QWidget*>(QStringLiteral("TabSheet_%1").arg(pagina),
                                                Qt::FindDirectChildrenOnly);
  if (!p) return false;
  JvPageControl1->setCurrentWidget(p);
  // isVisibleTo asks whether the panel would be visible if the window were. Plain isVisible would
  // be false while the constructor opens the first page, and that page would appear with an empty
  // help panel.
  if (RichEdit_Help->isVisibleTo(this))
    CaricaInfoRtf(RichEdit_Help, true, QStringLiteral("FormSysFat"), pagina);
  return true;
}

// Recovers the number from the object name: "TabSheet_13" without its first nine characters gives
// 13. It returns 0 when the stack has no current page.
int TFormSysFat::PaginaAttiva() const {
  QWidget* p = JvPageControl1->currentWidget();
  return p ? p->objectName().mid(9).toInt() : 0;
}

QString TFormSysFat::TestoPercorso() const {
  return Label_Percorso->text();
}

// Also called from code at construction, hence the explicit setCurrentItem. A missing node, or a
// page the type does not have, leaves path and selection as they were.
void TFormSysFat::TreeView1Click(QTreeWidgetItem* nodo) {
  if (!nodo || !AttivaPagina(nodo->data(0, Qt::UserRole).toInt())) return;
  Label_Percorso->setText(nodo->text(0));
  TreeView1->setCurrentItem(nodo);
}

// The rules list the controls they decide; one they do not mention counts as shown and enabled.
// Until ApplicaRegole has run for the first time stati_ is empty, and the answer is the same for
// all names.
StatoControllo TFormSysFat::Stato(const QString& nome) const {
  const auto it = stati_.find(nome);
  return it == stati_.end() ? StatoControllo{} : it->second;
}

// The value the rules see: 1 or 0 for a box, the index for a group or a list, the number for a
// spin box. An unknown name or a text field gives 0, so a misspelt name behaves like an unticked
// box instead of failing. A list without a selection gives -1.
int TFormSysFat::ValoreControllo(const QString& nome) const {
  QWidget* w = findChild<QWidget*>(nome);
  if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? 1 : 0;
  if (auto* g = qobject_cast<platform::GruppoRadio*>(w)) return g->ItemIndex();
  if (auto* e = qobject_cast<QComboBox*>(w)) return e->currentIndex();
  if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
  return 0;
}

// Brings the window in line with the current choices. The rules do not touch widgets: they ask for
// values through the callback and return a map of states, which is then applied here. The flag
// stops a nested run, should applying a state lead back to this slot.
void TFormSysFat::ApplicaRegole() {
  if (dentroRegole_) return;
  dentroRegole_ = true;
  stati_ = RegoleParametri(contesto_, [this](const QString& n) { return ValoreControllo(n); });
  for (const auto& [nome, stato] : stati_) {
    QWidget* w = findChild<QWidget*>(nome);
    if (!w) continue;
    const auto it = righe_.find(nome);
    // A control recorded in righe_ is hidden as a whole row, label included; setVisible on the
    // field alone would leave its label behind. Controls that share a row with others, or stand by
    // themselves, are hidden directly.
    if (it != righe_.end())
      it->second->setRowVisible(w, stato.visibile);
    else
      w->setVisible(stato.visibile);
    w->setEnabled(stato.abilitato);
  }
  AggiornaEtichetteGruppi();
  // The first checked module is the default one: its name is highlighted.
  int predefinito = 0;
  for (int n = 1; n <= 6 && !predefinito; ++n)
    if (Trova<QCheckBox>(this, QStringLiteral("CheckBox_Modulo%1").arg(n))->isChecked())
      predefinito = n;
  // With no module ticked the first is taken as the default, the same rule LeggiParametri applies
  // when it stores ModuloPredefinito. The two must agree, or the highlight would point to the
  // wrong name.
  if (!predefinito) predefinito = 1;
  for (int n = 1; n <= 6; ++n)
    Trova<QLineEdit>(this, QStringLiteral("Edit_Modulo%1").arg(n))
        ->setStyleSheet(n == predefinito ? QStringLiteral("background: palette(highlight)")
                                         : QString());
  // The search index contains the captions of visible controls, and both visibility and captions
  // may just have changed, so Edit_CercaChange has to rebuild it before the next search.
  modificato = true;
  dentroRegole_ = false;
}

// The labels of the four discount groups depend on how many groups are chosen. value(i) yields an
// empty text when the list is shorter than four, where a plain index would be out of range. The
// four rows must already be recorded in righe_, since the layout is used without a test.
void TFormSysFat::AggiornaEtichetteGruppi() {
  const QStringList etichette =
      EtichetteGruppiSconto(ValoreControllo(QStringLiteral("GruppiScontoQuantita")));
  for (int i = 0; i < 4; ++i) {
    const QString nome = QStringLiteral("ScontoGruppo%1").arg(i + 1);
    if (auto* l = qobject_cast<QLabel*>(righe_[nome]->labelForField(findChild<QWidget*>(nome))))
      l->setText(etichette.value(i));
  }
}

// The caption as the user sees it now: the text of a box, the title of a group, otherwise the
// label in front of the field. It is empty for a control that has none of these, and the search
// index drops empty texts.
QString TFormSysFat::Titolo(const QString& nome) const {
  QWidget* w = findChild<QWidget*>(nome);
  if (auto* b = qobject_cast<QCheckBox*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  const auto it = righe_.find(nome);
  if (it != righe_.end())
    if (auto* l = qobject_cast<QLabel*>(it->second->labelForField(w))) return l->text();
  return QString();
}

// Fills the grid and nothing else; OrdineColonne is written by LeggiParametri. Letter i goes to
// row i + 1, below the heading, with the letter in column 0 and the readable name in column 1.
void TFormSysFat::RiempiOrdineColonne(const QString& ordine, bool personalizzato) {
  const QString lettere = RigheOrdineColonne(ordine, personalizzato);
  for (int r = 0; r < lettere.size(); ++r) {
    GrigliaOrdineColonne->ImpostaCella(0, r + 1, lettere.at(r));
    GrigliaOrdineColonne->ImpostaCella(1, r + 1, NomeColonnaDettaglio(lettere.at(r)));
  }
}

// Exchanges the current row with its neighbour. currentIndex counts from 0 without the heading, so
// 1 is added; with no current cell it is -1, which gives 0 and is refused. Row 1 going up and row
// 27 going down are refused as well. The swap takes the letter along with the name, and the cursor
// follows, so repeated clicks carry the same column further.
void TFormSysFat::SpostaOrdineColonna(bool su) {
  const int r = GrigliaOrdineColonne->currentIndex().row() + 1;
  const int altra = su ? r - 1 : r + 1;
  if (r < 1 || altra < 1 || altra > 27) return;
  GrigliaOrdineColonne->Modello().ScambiaRighe(r, altra);
  GrigliaOrdineColonne->setCurrentCell(altra, 1);
}

void TFormSysFat::Button_OrdineInizialeClick() {
  RiempiOrdineColonne(OrdineColonneIniziale(), false);
}

// Copies the variables into the controls, apart from the mail text, and then applies the rules. It
// runs at opening, after an import and after a reset, and discards whatever was typed before. It
// must mirror LeggiParametri: a conversion added to one needs its inverse in the other.
void TFormSysFat::MostraParametri() {
  for (const DefControllo& c : TabellaControlli(tipo_)) {
    const QString nome = QLatin1String(c.nome);
    switch (c.tipo) {
      case Tipo::Flag:
        Trova<QCheckBox>(this, nome)->setChecked(*std::get<bool*>(c.valore));
        break;
      case Tipo::UnoDue:
        // A value of 1 is ticked and anything else is not, so a stored 0 appears unticked and is
        // saved as 2.
        Trova<QCheckBox>(this, nome)->setChecked(*std::get<int*>(c.valore) == 1);
        break;
      case Tipo::Radio: {
        auto* g = Trova<platform::GruppoRadio>(this, nome);
        // The offset is removed before the choice is selected. For ModificaTrasferiti of type 1 a
        // stored 2 becomes index 1, "Sempre bloccata".
        g->ImpostaItemIndex(LimitaIndice(*std::get<int*>(c.valore) - c.scarto, g->Conta()));
        break;
      }
      case Tipo::Elenco:
      case Tipo::Colonna: {
        auto* e = Trova<QComboBox>(this, nome);
        e->setCurrentIndex(LimitaIndice(*std::get<int*>(c.valore) - c.scarto, e->count()));
        break;
      }
      case Tipo::ElencoTesto:
        // These lists can be edited, so setCurrentText puts the stored text in the field even when
        // it is not among the entries.
        Trova<QComboBox>(this, nome)->setCurrentText(*std::get<QString*>(c.valore));
        break;
      case Tipo::Intero:
        Trova<QSpinBox>(this, nome)->setValue(*std::get<int*>(c.valore));
        break;
      case Tipo::Testo:
        Trova<QLineEdit>(this, nome)->setText(*std::get<QString*>(c.valore));
        break;
      case Tipo::Reale:
        Trova<QLineEdit>(this, nome)
            ->setText(FormattaNumero(CodiceFormato(c.formato), true, *std::get<double*>(c.valore)));
        break;
    }
  }
  // The sign is an internal mark of the fund and is not shown: a stored -4 appears as 4 with
  // "Enasarco" selected in CassaPrevidenza.
  Trova<QLineEdit>(this, "PercContributi")
      ->setText(FormattaNumero(CodFormatoPerc, true, std::abs(PercContributi)));
  // Proposals for missing values, written in the controls and not in the variables. They are
  // stored if the user confirms, except that LeggiParametri sets the year back to 0 when the
  // number variation is 0.
  if (AnnoVariazioneNumero < 1) Trova<QSpinBox>(this, "AnnoVariazioneNumero")->setValue(AnnoLavoro);
  if (CodiceParziale.isEmpty())
    Trova<QLineEdit>(this, "CodiceParziale")->setText(QStringLiteral("PARZ"));
  // One variable feeds two controls: 0 means off, and 1 to 3 select the entries 0 to 2 of the
  // list. LeggiParametri adds the 1 back.
  Trova<QCheckBox>(this, "FasiLavorazioneOk")->setChecked(FasiLavorazione > 0);
  Trova<QComboBox>(this, "FasiLavorazione")->setCurrentIndex(LimitaIndice(FasiLavorazione - 1, 3));
  Trova<QCheckBox>(this, "CampoNomeModuloOk")->setChecked(CampoNomeModulo > 0);
  Trova<QSpinBox>(this, "CampoNomeModulo")->setValue(CampoNomeModulo);
  Trova<platform::GruppoRadio>(this, "RigheNonValorizzateDopo")
      ->ImpostaItemIndex(RigheNonValorizzateDopo ? 1 : 0);
  for (int i = 0; i < 5; ++i)
    Trova<QCheckBox>(this, QStringLiteral("CheckBox_PagFE%1").arg(i + 1))
        ->setChecked(DatiPagamentoFE.mid(i, 1) == QLatin1String("S"));
  // Page 21: module n is printed by its bit or when it is the default (3 for a default of 0).
  const QString* moduli[6] = {&ModuloStampa1, &ModuloStampa2, &ModuloStampa3,
                              &ModuloStampa4, &ModuloStampa5, &ModuloStampa6};
  for (int n = 1; n <= 6; ++n) {
    // Module 1 has the highest of six bits and module 6 the lowest: 32, 16, 8, 4, 2, 1. A
    // ModuliDaStampare of 40, which is 32 + 8, ticks modules 1 and 3.
    const int bit = 1 << (6 - n);
    const bool stampa = (ModuliDaStampare & bit) != 0 || ModuloPredefinito == n ||
                        (n == 3 && ModuloPredefinito == 0);
    Trova<QCheckBox>(this, QStringLiteral("CheckBox_Modulo%1").arg(n))->setChecked(stampa);
    Trova<QLineEdit>(this, QStringLiteral("Edit_Modulo%1").arg(n))->setText(*moduli[n - 1]);
  }
  for (int r = 1; r <= 33; ++r) {
    GrigliaDatiAggiuntivi->ImpostaCella(1, r, NomeDatoAggiuntivo[r]);
    GrigliaDatiAggiuntivi->ImpostaCella(2, r, RispostaDatoAggiuntivo[r]);
    // This loop shows "S" for a warning and nothing otherwise. MostraAvviso compares the cell with
    // "S", and LeggiParametri turns it back into a flag.
    GrigliaDatiAggiuntivi->ImpostaCella(3, r,
                                        AvvisaDatoAggiuntivo[r] ? QStringLiteral("S") : QString());
  }
  for (int r = 1; r <= 99; ++r) {
    GrigliaDatiFE->ImpostaCella(2, r, RispostaDatoFE[r]);
    GrigliaDatiFE->ImpostaCella(3, r, AvvisaDatoFE[r] ? QStringLiteral("S") : QString());
  }
  RiempiOrdineColonne(OrdineColonne, OrdineColonnePers);
  for (int r = 1; r <= 12; ++r) {
    GrigliaColonneAgg->ImpostaCella(1, r, EtichettaColonna[r]);
    GrigliaColonneAgg->ImpostaCella(2, r, FormulaColonna[r]);
    GrigliaColonneAgg->ImpostaCella(
        3, r, ArrotondaColonna[r] ? DescrizioneArrotondamento(ArrotondaColonna[r]) : QString());
  }
  // Left to the end because the rules read the controls, and these have their final values at this
  // point. None of the assignments above triggers the check box slots.
  ApplicaRegole();
}

// Copies the controls into the variables, in steps whose order matters: first the table, then the
// values that must be off for hidden controls, then those that need a conversion or depend on
// others. It writes no file; BitBtn_OkClick does that next. A number that cannot be read is stored
// as 0, and the first such field is named in the report at the end.
void TFormSysFat::LeggiParametri() {
  bool errore = false;
  QString campoErrato;
  // A hidden widget keeps its value, and the table loop copies it like the others. The parameters
  // that must be off when they do not apply are therefore cleared after the loop, according to the
  // states of the last ApplicaRegole.
  const auto nascosto = [this](const char* n) { return !Stato(QLatin1String(n)).visibile; };
  for (const DefControllo& c : TabellaControlli(tipo_)) {
    const QString nome = QLatin1String(c.nome);
    switch (c.tipo) {
      case Tipo::Flag:
        *std::get<bool*>(c.valore) = Trova<QCheckBox>(this, nome)->isChecked();
        break;
      case Tipo::UnoDue:
        *std::get<int*>(c.valore) = Trova<QCheckBox>(this, nome)->isChecked() ? 1 : 2;
        break;
      // With nothing selected the index is -1 and counts as the first choice. The offset is added
      // after that, so ModificaTrasferiti of type 1 can never be stored below 1.
      case Tipo::Radio:
        *std::get<int*>(c.valore) =
            qMax(0, Trova<platform::GruppoRadio>(this, nome)->ItemIndex()) + c.scarto;
        break;
      case Tipo::Elenco:
      case Tipo::Colonna:
        *std::get<int*>(c.valore) =
            qMax(0, Trova<QComboBox>(this, nome)->currentIndex()) + c.scarto;
        break;
      case Tipo::ElencoTesto:
        *std::get<QString*>(c.valore) = Trova<QComboBox>(this, nome)->currentText();
        break;
      case Tipo::Intero:
        *std::get<int*>(c.valore) = Trova<QSpinBox>(this, nome)->value();
        break;
      case Tipo::Testo:
        *std::get<QString*>(c.valore) = Trova<QLineEdit>(this, nome)->text();
        break;
      case Tipo::Reale: {
        bool e = false;
        const double v =
            ConvertiRealeFlag(Trova<QLineEdit>(this, nome)->text(), CodiceFormato(c.formato), e);
        *std::get<double*>(c.valore) = e ? 0.0 : v;
        // Just the first wrong field is remembered for the message, while errore stays set for the
        // rest of the method.
        if (e && !errore) campoErrato = c.etichetta.trimmed();
        errore = errore || e;
        break;
      }
    }
  }
  // Values of hidden controls that are stored off.
  if (nascosto("ImmediatoDifferito")) ImmediatoDifferito = 0;
  if (nascosto("DocumentoElettronicoIniz")) DocumentoElettronicoIniz = 0;
  if (nascosto("SpeseVarieConai")) SpeseVarieConai = 0;
  if (nascosto("GestioneCauzioni")) GestioneCauzioni = 0;
  if (nascosto("QuotaBeniSignificativi")) QuotaBeniSignificativi = 0;
  if (nascosto("ProdottiGaranzia")) ProdottiGaranzia = false;
  if (nascosto("Modulo1Differite2Immediate")) Modulo1Differite2Immediate = false;
  // Personalised price lists exist for types 1 to 4, the sales side; for the other types both
  // settings are stored as 0 whatever the controls hold.
  if (!(tipo_ >= 1 && tipo_ <= 4)) GestioneListiniPers = AggiornaListiniPers = 0;
  // The contribution: its absolute value, negative for Enasarco.
  bool e = false;
  // Depends on the CassaPrevidenza just read by the loop above. Typing 4 stores 4 for the first
  // two choices and -4 for "Enasarco", index 2. The absolute value comes first, so a minus typed
  // by the user does not reverse that sign.
  const double contributi = std::abs(
      ConvertiRealeFlag(Trova<QLineEdit>(this, "PercContributi")->text(), CodFormatoPerc, e));
  PercContributi = e ? 0.0 : (CassaPrevidenza == 2 ? -contributi : contributi);
  if (e && !errore) campoErrato = EtichettaContributi;
  errore = errore || e;
  // Without a variation the year has no meaning and is stored as 0, which lets MostraParametri
  // propose the working year again next time.
  if (VariazioneNumero == 0) AnnoVariazioneNumero = 0;
  if (TipoCodiceArticoloFE.isEmpty()) TipoCodiceArticoloFE = QStringLiteral("Codice Art. Cliente");
  CodiceRicercaRapida = PulisciTesto(CodiceRicercaRapida);
  // The units are stored trimmed and in capitals: " kg " becomes "KG".
  UMFormulaQuantita = UMFormulaQuantita.trimmed().toUpper();
  SuffissoFileEdi = SoloStampabili(SuffissoFileEdi);
  FasiLavorazione = Trova<QCheckBox>(this, "FasiLavorazioneOk")->isChecked()
                        ? qMax(0, Trova<QComboBox>(this, "FasiLavorazione")->currentIndex()) + 1
                        : 0;
  RigheNonValorizzateDopo =
      Trova<platform::GruppoRadio>(this, "RigheNonValorizzateDopo")->ItemIndex() == 1;
  // One character per box, in the order of NomiPagamentoFE. MostraParametri reads it back by
  // position, so the text must have a character for unticked boxes too.
  QString pagamenti;
  for (int i = 0; i < 5; ++i)
    pagamenti += FlagInSN(
        Trova<QCheckBox>(this, QStringLiteral("CheckBox_PagFE%1").arg(i + 1))->isChecked());
  DatiPagamentoFE = pagamenti;
  // Page 21.
  QString* moduli[6] = {&ModuloStampa1, &ModuloStampa2, &ModuloStampa3,
                        &ModuloStampa4, &ModuloStampa5, &ModuloStampa6};
  // Both values are rebuilt from the boxes. With modules 2 and 5 ticked the mask is 16 + 2 = 18
  // and the default is 2, the first one ticked.
  ModuloPredefinito = 0;
  ModuliDaStampare = 0;
  for (int n = 1; n <= 6; ++n) {
    *moduli[n - 1] = Trova<QLineEdit>(this, QStringLiteral("Edit_Modulo%1").arg(n))->text();
    if (Trova<QCheckBox>(this, QStringLiteral("CheckBox_Modulo%1").arg(n))->isChecked()) {
      ModuliDaStampare |= 1 << (6 - n);
      if (!ModuloPredefinito) ModuloPredefinito = n;
    }
  }
  // With no box ticked the mask stays 0 but module 1 becomes the default, and MostraParametri will
  // then show module 1 as ticked.
  if (!ModuloPredefinito) ModuloPredefinito = 1;
  // Page 12 and page 14.
  for (int r = 1; r <= 33; ++r) {
    NomeDatoAggiuntivo[r] = PulisciControlli(GrigliaDatiAggiuntivi->Cella(1, r));
    RispostaDatoAggiuntivo[r] = PulisciControlli(GrigliaDatiAggiuntivi->Cella(2, r));
    AvvisaDatoAggiuntivo[r] = SNInFlag(GrigliaDatiAggiuntivi->Cella(3, r));
  }
  for (int r = 1; r <= 99; ++r) {
    RispostaDatoFE[r] = PulisciControlli(GrigliaDatiFE->Cella(2, r));
    AvvisaDatoFE[r] = SNInFlag(GrigliaDatiFE->Cella(3, r));
  }
  // The spin box allows up to 999, but the number must be a row of the additional data, 1 to 33.
  // Anything else, or an unticked box, is stored as 0.
  const int campoModulo = Trova<QSpinBox>(this, "CampoNomeModulo")->value();
  CampoNomeModulo = Trova<QCheckBox>(this, "CampoNomeModuloOk")->isChecked() && campoModulo >= 1 &&
                            campoModulo <= 33
                        ? campoModulo
                        : 0;
  // Gives the chosen row its fixed label. It has to follow the loop that copies the grid, which
  // would otherwise overwrite it.
  if (CampoNomeModulo) NomeDatoAggiuntivo[CampoNomeModulo] = QStringLiteral("Modulo di Stampa");
  // Page 64.
  LeggiColonneAggiuntive();
  // A personalised order is rebuilt from the letters in the narrow first column, rows 1 to 27.
  // Without the option the default order is stored, so positions moved by hand are not kept.
  if (OrdineColonnePers) {
    QString ordine;
    for (int r = 1; r <= 27; ++r) ordine += GrigliaOrdineColonne->Cella(0, r);
    OrdineColonne = ordine;
  } else {
    OrdineColonne = OrdineColonneIniziale();
  }
  // The report waits until all values have been read, so that the variables are complete whichever
  // field was wrong.
  SegnalaDatiErrati(errore, campoErrato);
}

// Labels and formulas come from the grid, but the rounding code is already in ArrotondaColonna,
// written when the user chose it. What remains is to reset it for the rows whose description has
// been blanked.
void TFormSysFat::LeggiColonneAggiuntive() {
  for (int r = 1; r <= 12; ++r) {
    EtichettaColonna[r] = PulisciControlli(GrigliaColonneAgg->Cella(1, r));
    FormulaColonna[r] = PulisciControlli(GrigliaColonneAgg->Cella(2, r));
    if (GrigliaColonneAgg->Cella(3, r).isEmpty()) ArrotondaColonna[r] = 0;
  }
}

// Fills the mail page from a file. With tutto it is the type's own file, and addresses and
// recipients are taken too; without it the file is a template, which supplies subject and body
// alone.
void TFormSysFat::CaricaTestoEmail(const QString& file, bool tutto) {
  QString oggetto, corpo;
  // Reading a mail file goes through the program-wide Email variables, so their values are saved
  // here and put back in the template case further down.
  const bool ccOk = EmailCcOk, ccnOk = EmailCcnOk;
  const QString cc = EmailCc, ccn = EmailCcn, a = EmailA, scelte = EmailScelteRapide;
  const TestoEmailDoc t = LeggiFileDatiEmail(file, tipo_);
  LeggiDatiEmail(tipo_, file, oggetto, corpo);
  Trova<QLineEdit>(this, "Edit_Oggetto")->setText(oggetto);
  // The body may be RTF or plain text. RTF is handed to the codec as Windows-1252 bytes, the
  // encoding ScriviTestoEmail starts from when it writes.
  if (platform::ERtf(corpo.toUtf8()))
    platform::LeggiRtf(platform::AWindows1252(corpo), *RichEdit_Email->document());
  else
    RichEdit_Email->setPlainText(corpo);
  if (tutto) {
    // The "To" addresses have no control in this window. They are kept aside so that OK can write
    // them back unchanged; when the file could not be read there are none to keep.
    destinatariEmail_ = t.letto ? t.a : QString();
    Trova<QCheckBox>(this, "CheckBox_Cc")->setChecked(EmailCcOk);
    Trova<QLineEdit>(this, "Edit_Cc")->setText(EmailCc);
    Trova<QCheckBox>(this, "CheckBox_Ccn")->setChecked(EmailCcnOk);
    Trova<QLineEdit>(this, "Edit_Ccn")->setText(EmailCcn);
  } else {
    // A template replaces subject and body only: the addresses and the mail window's quick
    // choices stay those of the type's file.
    EmailCcOk = ccOk;
    EmailCcnOk = ccnOk;
    EmailCc = cc;
    EmailCcn = ccn;
    EmailA = a;
    EmailScelteRapide = scelte;
  }
}

// Writes subject, addresses and body to a mail file and returns false on failure, leaving the
// message to the caller. The body is written as RTF even if it was loaded as plain text. The
// recipients are a parameter because the type's file keeps its own while a template gets none.
bool TFormSysFat::ScriviTestoEmail(const QString& file, const QString& destinatari) {
  const QString corpo = platform::DaWindows1252(platform::ScriviRtf(*RichEdit_Email->document()));
  // The two flags are next to each other and of the same type, with Ccn before Cc; exchanging them
  // would compile and silently swap the options.
  return SalvaDatiEmail(file, Trova<QLineEdit>(this, "Edit_Oggetto")->text(),
                        Trova<QLineEdit>(this, "Edit_Cc")->text(), corpo,
                        Trova<QCheckBox>(this, "CheckBox_Ccn")->isChecked(),
                        Trova<QCheckBox>(this, "CheckBox_Cc")->isChecked(), destinatari,
                        Trova<QLineEdit>(this, "Edit_Ccn")->text());
}

// Saves in two steps, the parameter file and then the mail text of the current series. If either
// fails the window stays open with the edits and ok stays unset, so ApriParametriDocumento does
// not report a confirmation. When the second step fails the parameters have already been written.
void TFormSysFat::BitBtn_OkClick() {
  LeggiParametri();
  if (!SalvaParamDoc(NomeFileSysDoc(tipo_))) return;  // reported; the window keeps the edits
  const QString fileEmail = NomeFileDatiEmail(tipo_, BollettarioCorrente(tipo_));
  // The "To" addresses the mail window saved in the type's file are kept.
  if (!ScriviTestoEmail(fileEmail, destinatariEmail_)) {
    MostraErrore(QStringLiteral("Impossibile salvare il testo dell'email nel file ") + fileEmail);
    return;
  }
  ok = true;
  accept();
}

// The controls are simply dropped. What some buttons have already written into the variables is
// undone by the reload in ApriParametriDocumento.
void TFormSysFat::BitBtn_AnnullaClick() {
  reject();
}

void TFormSysFat::BitBtn_HelpClick() {
  ApriHelp(PaginaHelpParametri(tipo_, PaginaAttiva()));
}

// Loads another set of parameters, from a chosen file or from another series of the same type,
// into the current series. It fills the variables and the controls; the type's own file changes
// when the user presses OK.
void TFormSysFat::BitBtn_ImportaClick() {
  QString file;
  if (Trova<QCheckBox>(this, "CheckBox_DaFile")->isChecked()) {
    if (!ScegliFile(QStringLiteral("File parametri da importare"), QString(), QString(), 0,
                    QStringLiteral("File Parametri|SyS????.dat;SyS*.def"), QString(),
                    CartellaArchiviDati()))
      return;
    file = NomeFileScelto;
  } else {
    // ScegliBollettario returns its choice by changing the current series. The choice is noted and
    // the previous series restored at once, before the confirmation, so that a refusal does not
    // leave the program on another series.
    const int corrente = BollettarioCorrente(tipo_);
    const bool scelto = ScegliBollettario(tipo_, true, false, false);
    const int serie = BollettarioCorrente(tipo_);
    ImpostaBollettario(tipo_, corrente);
    if (!scelto || !ConfermaTradotto(QStringLiteral("Confermi importazione dati del bollettario ") +
                                     LetteraBollettario(serie)))
      return;
    file = NomeFileSysDoc(tipo_, serie);
  }
  if (file.isEmpty()) return;
  const int serie = BollettarioCorrente(tipo_);
  // A failed load may have left the variables partly changed, so the type's own file is loaded
  // again. The controls are not refilled and keep what the user had typed.
  if (!CaricaParamDoc(tipo_, serie, file)) {
    // Reported by the load: the set goes back to the type's own file, the page as it was.
    CaricaParamDoc(tipo_, serie, NomeFileSysDoc(tipo_));
    return;
  }
  LeggiUltimeScelte(file);
  CaricaTestoEmail(NomeFileDatiEmail(tipo_, serie), true);
  MostraParametri();
}

// Resets the set of the current series after a confirmation and refills the controls from it. The
// mail page is not part of MostraParametri, so subject, addresses and body stay as they are.
void TFormSysFat::BitBtn_RipristinaClick() {
  if (!ConfermaTradotto(QStringLiteral("Confermi \"Ripristino\" parametri di default"))) return;
  AzzeraParamDoc(tipo_, BollettarioCorrente(tipo_));
  ApplicaModuloPredefinito(tipo_);
  MostraParametri();
}

// ContabMagazzino leads: it is flipped if shown, and the other visible boxes take its state, so a
// mixed selection ends up uniform. With the first box off and the others on, one click turns them
// all on. Hidden boxes are left alone.
void TFormSysFat::Button_ContabilizzaClick() {
  auto* magazzino = Trova<QCheckBox>(this, "ContabMagazzino");
  if (Stato(QStringLiteral("ContabMagazzino")).visibile)
    magazzino->setChecked(!magazzino->isChecked());
  for (const char* n : {"ContabEstrattoConto", "ContabScadenzario", "ContabPrimaNota"})
    if (Stato(QLatin1String(n)).visibile)
      Trova<QCheckBox>(this, n)->setChecked(magazzino->isChecked());
  // setChecked does not raise clicked, so the rules are applied here, once, after all the boxes
  // have changed.
  ApplicaRegole();
}

// Serves the buttons of pages 60 and 65. It fills the answer of row 1 of the e-invoice grid, ticks
// BolloFEOk and writes the threshold, replacing what was there. These are changes to the controls
// and take effect with OK.
void TFormSysFat::Button_RegimeForfettarioClick() {
  GrigliaDatiFE->ImpostaCella(2, 1, QStringLiteral("2,00"));
  Trova<QCheckBox>(this, "BolloFEOk")->setChecked(true);
  Trova<QLineEdit>(this, "SogliaBolloFE")->setText(QStringLiteral("77,47"));
  ApplicaRegole();
}

// Ticking the box proposes the matching document name. Unticking it leaves the name alone, as the
// earlier text is not remembered.
void TFormSysFat::NotaCreditoClick() {
  if (Trova<QCheckBox>(this, "NotaCreditoIniz")->isChecked())
    Trova<QLineEdit>(this, "NomeDocumento")->setText(TitoloDocReso(tipo_));
}

// Lets the user pick a default answer for the current row of either grid. The same table file
// serves both grids and all the rows, unlike the one opened by Button_TabellaDatiAggClick. The
// heading row and a missing selection are ignored.
void TFormSysFat::ScegliRisposta(bool datiAggiuntivi) {
  platform::Griglia* g = datiAggiuntivi ? GrigliaDatiAggiuntivi : GrigliaDatiFE;
  const int riga = g->currentRow();
  if (riga < 1) return;
  QString scelto;
  ScegliDaTabella(QStringLiteral("Risposte predefinite"), QString(),
                  QStringLiteral("RispDefDoc.tab"), scelto, -1, true, true, false,
                  g->Cella(2, riga));
  if (TabellaConfermata) g->ImpostaCella(2, riga, scelto);
}

// Opens the list of answers that belongs to this one row: its file name is made from the type, the
// current series and the row number. The label serves as title, or "Domanda 07" when row 7 has no
// label.
void TFormSysFat::Button_TabellaDatiAggClick() {
  const int riga = GrigliaDatiAggiuntivi->currentRow();
  if (riga < 1 || riga > 33) return;
  QString titolo = GrigliaDatiAggiuntivi->Cella(1, riga).trimmed();
  if (titolo.isEmpty()) titolo = QStringLiteral("Domanda %1").arg(riga, 2, 10, QLatin1Char('0'));
  QString scelto;
  ApriTabella(titolo, QString(), NomeFileRisposte(tipo_, BollettarioCorrente(tipo_), riga), scelto,
              -1, true, true, false, GrigliaDatiAggiuntivi->Cella(2, riga));
  if (TabellaConfermata) GrigliaDatiAggiuntivi->ImpostaCella(2, riga, scelto);
}

// Shows the warning choice of the current row. The group is hidden for a row without a label. A
// mark other than "S" is shown as "No", the second choice.
void TFormSysFat::MostraAvviso(bool datiAggiuntivi) {
  platform::Griglia* g = datiAggiuntivi ? GrigliaDatiAggiuntivi : GrigliaDatiFE;
  auto* avvisa = Trova<platform::GruppoRadio>(
      this, datiAggiuntivi ? "RadioGroup_AvvisaDatiAgg" : "RadioGroup_AvvisaDatiFE");
  const int riga = g->currentRow();
  const bool etichetta = riga >= 1 && !g->Cella(1, riga).trimmed().isEmpty();
  avvisa->setVisible(etichetta);
  if (etichetta) avvisa->ImpostaItemIndex(g->Cella(3, riga) == QLatin1String("S") ? 0 : 1);
}

// The inverse of MostraAvviso: stores the choice in column 3 as "S" or empty. The cell is the
// place where the mark is kept until LeggiParametri turns it into a flag.
void TFormSysFat::ImpostaAvviso(bool datiAggiuntivi, bool avvisa) {
  platform::Griglia* g = datiAggiuntivi ? GrigliaDatiAggiuntivi : GrigliaDatiFE;
  const int riga = g->currentRow();
  if (riga < 1) return;
  g->ImpostaCella(3, riga, avvisa ? QStringLiteral("S") : QString());
}

// Replaces the 33 labels with the default ones, including any the user has changed, while answers
// and warning marks stay as they are.
void TFormSysFat::Button_AssegnaDatiDefClick() {
  for (int r = 1; r <= 33; ++r)
    GrigliaDatiAggiuntivi->ImpostaCella(1, r, NomeDatoAggiuntivoDefault(r));
  modificato = true;
}

// Fills three fixed rows with a label and with the same text in square brackets as answer: row 6
// gets "Codice Punto Vendita GDO" and "[Codice Punto Vendita GDO]". Earlier contents of these rows
// are overwritten without asking.
void TFormSysFat::Button_FilClick() {
  const std::pair<int, const char*> righe[] = {
      {6, "Codice Punto Vendita GDO"}, {28, "Codice Fornitore GDO"}, {29, "Tracciato Record GDO"}};
  for (const auto& [r, testo] : righe) {
    GrigliaDatiAggiuntivi->ImpostaCella(1, r, QLatin1String(testo));
    GrigliaDatiAggiuntivi->ImpostaCella(2, r,
                                        QLatin1Char('[') + QLatin1String(testo) + QLatin1Char(']'));
  }
  MostraTesto(QStringLiteral("Dati Aggiuntivi per il \"Filconad\" inseriti"));
}

// ImpostaRisposteStandard works on the variables, so labels and answers are first copied there
// from the grid, including edits not yet confirmed. The answers go back to the grid if some were
// found. Since the variables change before OK, a cancel relies on the reload in
// ApriParametriDocumento.
void TFormSysFat::Button_RicavaRisposteClick() {
  for (int r = 1; r <= 33; ++r) {
    NomeDatoAggiuntivo[r] = GrigliaDatiAggiuntivi->Cella(1, r);
    RispostaDatoAggiuntivo[r] = GrigliaDatiAggiuntivi->Cella(2, r);
  }
  if (ImpostaRisposteStandard(true)) {
    for (int r = 1; r <= 33; ++r)
      GrigliaDatiAggiuntivi->ImpostaCella(2, r, RispostaDatoAggiuntivo[r]);
    MostraTesto(QStringLiteral("Ricavate ed inserite alcune Risposte predefinite"));
  } else {
    MostraTesto(QStringLiteral("Nessuna Risposta predefinita è stata ricavata"));
  }
}

void TFormSysFat::Button_CopiaClick(bool datiAggiuntivi) {
  platform::Griglia* g = datiAggiuntivi ? GrigliaDatiAggiuntivi : GrigliaDatiFE;
  // The payments row number is copied along with the texts, because on page 12 it refers to a row
  // of this very grid.
  GrigliaTesti testi = TestiGriglia(*g);
  CopiaGrigliaParametri(datiAggiuntivi, ValoreControllo(QStringLiteral("RigaPagamentiDatiAgg")),
                        testi);
}

void TFormSysFat::Button_IncollaClick(bool datiAggiuntivi, bool unisci) {
  platform::Griglia* g = datiAggiuntivi ? GrigliaDatiAggiuntivi : GrigliaDatiFE;
  // The current cells are handed over together with the request, so that a merge has something to
  // merge into. IncollaGrigliaParametri changes testi and pagamenti in place, and on false the
  // grid stays as it was.
  GrigliaTesti testi = TestiGriglia(*g);
  int pagamenti = ValoreControllo(QStringLiteral("RigaPagamentiDatiAgg"));
  if (!IncollaGrigliaParametri(datiAggiuntivi, unisci, pagamenti, testi)) return;
  // Headings and the number column are skipped. The limits come from both the grid and the
  // returned texts, so a shorter block leaves the remaining cells untouched and a longer one is
  // cut off.
  for (int r = 1; r < g->rowCount() && r < int(testi.size()); ++r)
    for (int c = 1; c < g->columnCount() && c < testi[r].size(); ++c)
      g->ImpostaCella(c, r, testi[r][c]);
  if (datiAggiuntivi) Trova<QSpinBox>(this, "RigaPagamentiDatiAgg")->setValue(pagamenti);
  modificato = true;
}

void TFormSysFat::Button_LeggiEmailClick() {
  if (!ScegliFile(QStringLiteral("Leggere il testo da ..."), QString(), QString(), 0,
                  QStringLiteral("Testo Email|*.Tem"), QStringLiteral("Tem"), CartellaSysUtente()))
    return;
  CaricaTestoEmail(NomeFileScelto, false);
}

// A template is saved without recipients, so the "To" addresses of the type's file do not end up
// in a text meant for reuse.
void TFormSysFat::Button_SalvaEmailClick() {
  if (!ScegliFile(QStringLiteral("Salvare il testo su..."), QString(), QString(), SceltaFileSalva,
                  QStringLiteral("Testo Email|*.Tem"), QStringLiteral("Tem"), CartellaSysUtente()))
    return;
  if (!ScriviTestoEmail(NomeFileScelto, QString()))
    MostraErrore(QStringLiteral("Impossibile salvare il testo dell'email nel file ") +
                 NomeFileScelto);
}

// Packs the seven formula values into one text as consecutive fields: flag and formula of the
// price, flag and formula of the quantity, then flag, units and formula by unit. The buffer
// outlives the window, so the formulas can be pasted into another document type.
void TFormSysFat::Button_CopiaFormuleClick() {
  BufferFormuleParametri = FlagCampo(ValoreControllo(QStringLiteral("FormulaPrezzoOk"))) +
                           FormattaCampo(Trova<QLineEdit>(this, "FormulaPrezzo")->text()) +
                           FlagCampo(ValoreControllo(QStringLiteral("FormulaQuantitaOk"))) +
                           FormattaCampo(Trova<QLineEdit>(this, "FormulaQuantita")->text()) +
                           FlagCampo(ValoreControllo(QStringLiteral("FormulaQuantitaUMOk"))) +
                           FormattaCampo(Trova<QLineEdit>(this, "UMFormulaQuantita")->text()) +
                           FormattaCampo(Trova<QLineEdit>(this, "FormulaQuantitaUM")->text());
}

// Must read the fields in the order in which Button_CopiaFormuleClick wrote them, as they carry no
// names. Each read takes a field off the front of the text, so it works on a copy and the buffer
// can be pasted again.
void TFormSysFat::Button_IncollaFormuleClick() {
  if (BufferFormuleParametri.isEmpty()) return;
  QString b = BufferFormuleParametri;
  Trova<QCheckBox>(this, "FormulaPrezzoOk")->setChecked(CampoFlag(b));
  Trova<QLineEdit>(this, "FormulaPrezzo")->setText(CampoSuccessivo(b));
  Trova<QCheckBox>(this, "FormulaQuantitaOk")->setChecked(CampoFlag(b));
  Trova<QLineEdit>(this, "FormulaQuantita")->setText(CampoSuccessivo(b));
  Trova<QCheckBox>(this, "FormulaQuantitaUMOk")->setChecked(CampoFlag(b));
  Trova<QLineEdit>(this, "UMFormulaQuantita")->setText(CampoSuccessivo(b));
  Trova<QLineEdit>(this, "FormulaQuantitaUM")->setText(CampoSuccessivo(b));
  ApplicaRegole();
}

// The buffer holds 39 fields: twelve labels, twelve formulas, twelve rounding codes, the two flags
// and the order letters. The rounding is copied as a code, and as 0 where its description is
// empty. It is assembled in a local text and assigned at the end.
void TFormSysFat::Button_CopiaColonneClick() {
  QString b;
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 12; ++r) b += FormattaCampo(GrigliaColonneAgg->Cella(c, r));
  for (int r = 1; r <= 12; ++r)
    b += InteroCampo(GrigliaColonneAgg->Cella(3, r).isEmpty() ? 0 : ArrotondaColonna[r]);
  QString ordine;
  for (int r = 1; r <= 27; ++r) ordine += GrigliaOrdineColonne->Cella(0, r);
  b += FlagCampo(ValoreControllo(QStringLiteral("OrdineColonnePers"))) +
       FlagCampo(ValoreControllo(QStringLiteral("CalcolaColonneAggiuntive"))) +
       FormattaCampo(ordine);
  BufferColonneParametri = b;
}

// Takes the fields out in the order they were written; a change to that order has to be made in
// both methods.
void TFormSysFat::Button_IncollaColonneClick() {
  if (BufferColonneParametri.isEmpty()) return;
  QString b = BufferColonneParametri;
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 12; ++r) GrigliaColonneAgg->ImpostaCella(c, r, CampoSuccessivo(b));
  for (int r = 1; r <= 12; ++r) {
    // The code goes directly into the variable, as with a double click in the grid, and the cell
    // receives its description.
    ArrotondaColonna[r] = CampoIntero(b);
    GrigliaColonneAgg->ImpostaCella(
        3, r, ArrotondaColonna[r] ? DescrizioneArrotondamento(ArrotondaColonna[r]) : QString());
  }
  // Kept in a variable because the flag comes before the order letters in the text but is needed
  // together with them below. When it is false the grid shows the default order whatever letters
  // were copied.
  const bool pers = CampoFlag(b);
  Trova<QCheckBox>(this, "OrdineColonnePers")->setChecked(pers);
  Trova<QCheckBox>(this, "CalcolaColonneAggiuntive")->setChecked(CampoFlag(b));
  RiempiOrdineColonne(CampoSuccessivo(b), pers);
  ApplicaRegole();
}

// Opens the print module in the editor and afterwards refreshes the additional data of page 12
// from the variables. This happens for the default module, the first ticked or else module 1,
// because the labels of the document header go with that one.
void TFormSysFat::Button_ModificaModuloClick(int n) {
  const QString nome = Trova<QLineEdit>(this, QStringLiteral("Edit_Modulo%1").arg(n))->text();
  if (!ApriEditorModulo(nome, QStringLiteral("Pdp"), 0, BloccaDatiAggiuntivi, tipo_,
                        BollettarioCorrente(tipo_)))
    return;
  int predefinito = 1;
  for (int k = 1; k <= 6; ++k)
    if (Trova<QCheckBox>(this, QStringLiteral("CheckBox_Modulo%1").arg(k))->isChecked()) {
      predefinito = k;
      break;
    }
  if (n != predefinito) return;
  for (int r = 1; r <= 33; ++r) {
    const QString etichetta = PulisciTesto(NomeDatoAggiuntivo[r]);
    GrigliaDatiAggiuntivi->ImpostaCella(1, r, etichetta);
    // A row that lost its label would keep an answer and a warning nobody can relate to anything,
    // so both are cleared.
    if (etichetta.isEmpty()) {
      GrigliaDatiAggiuntivi->ImpostaCella(2, r, QString());
      GrigliaDatiAggiuntivi->ImpostaCella(3, r, QString());
    }
  }
  // The list repeats the labels of the additional data and has to be rebuilt after they change.
  // clear() drops the selection, so the index is saved and set again; the number of entries stays
  // 33 and the index remains valid.
  auto* elenco = Trova<QComboBox>(this, "DatoAggNomePdf");
  const int i = elenco->currentIndex();
  elenco->clear();
  elenco->addItems(VociDatiAggiuntiviTipo());
  elenco->setCurrentIndex(i);
}

// The chosen name replaces the one in the field if the choice returns true; otherwise the field
// keeps its text.
void TFormSysFat::Button_SfogliaModuloClick(int n) {
  auto* e = Trova<QLineEdit>(this, QStringLiteral("Edit_Modulo%1").arg(n));
  QString risultato = e->text();
  if (ParametriModuloPrestampato(false, false, e->text(), risultato, QString::number(n))) e->setText(risultato);
}

// Collects the captions a search can find, page by page, with the page each one leads to. It
// covers visible controls, so the result depends on the last ApplicaRegole and must be rebuilt
// after it runs.
std::vector<VoceRicerca> TFormSysFat::IndiceRicerca() {
  std::vector<VoceRicerca> indice;
  const bool fattura = tipo_ == 1 || tipo_ == 5;
  // Blank captions are left out. The text is stored as a packed field, which is why
  // Edit_CercaChange extracts it with CampoSuccessivoPulito before showing it.
  const auto aggiungi = [&](const QString& testo, int pagina) {
    if (!testo.trimmed().isEmpty())
      indice.push_back({FormattaCampo(QStringLiteral("  ") + testo), pagina});
  };
  const std::vector<DefControllo> controlli = TabellaControlli(tipo_);
  for (int p : PagineParametri()) {
    // The same pages AttivaPagina refuses for this type; without this line a hit could lead to a
    // page that does not open.
    if ((p == 14 || p == 15 || p == 65) && !fattura) continue;
    if (p == 12)
      aggiungi(QStringLiteral("Dati Aggiuntivi della testata del documento, Personalizza Testata"),
               p);
    if (p == 13) {
      aggiungi(QStringLiteral("Oggetto"), p);
      aggiungi(QStringLiteral("Cc"), p);
      aggiungi(QStringLiteral("Ccn"), p);
    }
    if (p == 14) {
      aggiungi(
          QStringLiteral("Inizializzare alcuni dati della Fattura Elettronica con una risposta "
                         "predefinita o con un campo dell’anagrafica"),
          p);
      // The grid's fields by name, so that "IBAN" or "Banca" finds where the bank the
      // invoices are paid into is kept.
      for (int r = 1; r <= NumDatiFEInUso; ++r) aggiungi(EtichettaDatoFE(r), p);
    }
    for (const DefControllo& c : controlli) {
      if (c.pagina != p || !Stato(QLatin1String(c.nome)).visibile) continue;
      if (c.nome == QLatin1String("RaggruppaSenzaMisure") ||
          c.nome == QLatin1String("PezziDimensioniFE"))
        continue;
      // Uses the caption on the form and not the one in the table, since the discount groups and
      // the summary filters change theirs after the table is made.
      aggiungi(Titolo(QLatin1String(c.nome)), p);
      // The single choices can be found too, not just the caption of the group. Colonna lists are
      // left out: they all show the same additional columns and would fill the results with
      // repetitions.
      if (c.tipo == Tipo::Radio || c.tipo == Tipo::Elenco || c.tipo == Tipo::ElencoTesto)
        for (const QString& v : c.voci) aggiungi(v, p);
    }
    // Controls made outside the table are not met by the loop above and need an entry of their
    // own.
    if (p == 11) aggiungi(EtichettaContributi, p);
    if (p == 60) aggiungi(QStringLiteral("Gestire le fasi di lavorazione del documento"), p);
    if (p == 21) aggiungi(QStringLiteral("Moduli utilizzabili nella stampa del documento"), p);
  }
  return indice;
}

// The index is built at the first search and again after a change, not at every key. Blank text
// returns before the list is cleared, so the previous results remain visible.
void TFormSysFat::Edit_CercaChange() {
  if (indice_.size() < 2 || modificato) {
    indice_ = IndiceRicerca();
    modificato = false;
  }
  const QString testo = Edit_Cerca->text();
  if (testo.trimmed().isEmpty()) return;
  ListBox_Cerca->clear();
  for (const VoceRicerca& v : RisultatiRicerca(indice_, testo)) {
    // Extracting the field consumes the text, so it is done on a copy and the index stays usable
    // for the next key.
    QString campo = v.testo;
    auto* voce = new QListWidgetItem(CampoSuccessivoPulito(campo), ListBox_Cerca);
    voce->setData(Qt::UserRole, v.pagina);
  }
}

// Opens the page of the chosen hit. There is no tree node at hand here, so the path is built from
// the page number; the selection in the tree does not move.
void TFormSysFat::ListBox_CercaClick() {
  QListWidgetItem* voce = ListBox_Cerca->currentItem();
  if (!voce) return;
  const int pagina = voce->data(Qt::UserRole).toInt();
  if (AttivaPagina(pagina)) Label_Percorso->setText(PercorsoPaginaParametri(tipo_, pagina));
}

// Runs the window for a type from start to end and returns true if the user confirmed and both
// files were saved. It returns false without opening anything when access is denied, the registry
// of the other party is not available or the type's file cannot be loaded.
bool ApriParametriDocumento(int tipoDocumento) {
  if (!ControllaAccesso(17, true, true)) return false;
  // Sales types need the customers registry and the others the suppliers registry, because the
  // window offers their fields and captions.
  if (!(DocDiVendita(tipoDocumento) ? ArchivioClienti : ArchivioFornitori)) return false;
  // The window works on the type's current series (chosen before it opens).
  const int serie = BollettarioCorrente(tipoDocumento);
  const QString file = NomeFileSysDoc(tipoDocumento);
  // A type file that is there but cannot be read (another station holds it) was reported by
  // the load: the window does not open, so that no "OK" writes the defaults over it.
  if (!CaricaParamDoc(tipoDocumento, serie, file)) return false;
  if (tipoDocumento == 1 || tipoDocumento == 5) CaricaScadenzari();
  // Must come before the window is created: TabellaControlli copies the expense captions, such as
  // EtichettaSpeseBolli, while the pages are being built.
  EtichetteSpeseDoc(tipoDocumento);
  bool confermato = false;
  {
    // The inner block destroys the window before the parameters are loaded again, so no control is
    // left showing values that no longer match the variables.
    TFormSysFat finestra(tipoDocumento);
    finestra.CaricaTestoEmail(NomeFileDatiEmail(tipoDocumento, serie), true);
    finestra.MostraParametri();
    QString titolo;
    // Replaces the generic title set in the constructor with one that names the document archive
    // and the series being edited.
    PrefissoCaption(QStringLiteral("Parametri ") + TitoloArchivioDoc(tipoDocumento) +
                        TestoBollettarioTitolo(tipoDocumento, serie),
                    titolo);
    finestra.setWindowTitle(titolo);
    finestra.TreeView1->setFocus();
    platform::MostraModale(finestra);
    // Copied out before the window is destroyed. The load that follows runs after a cancel too,
    // and there it discards what buttons and double clicks had already written into the variables.
    confermato = finestra.ok;
  }
  // Whatever happened, the set holds the file's values.
  CaricaParamDoc(tipoDocumento, serie, file);
  return confermato;
}

}  // namespace qo
