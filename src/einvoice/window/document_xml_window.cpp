/*
 * Builds and runs the dialog in which the electronic data of one document are viewed, changed,
 * turned into an XML file and sent on. Tables of control names and record members drive both
 * directions: CaricaDatiFinestra copies the record into the controls and LeggiDatiFinestra copies
 * the controls back. Most commands read the controls first, then change the record or the
 * document, then load and refresh again, so that typed text is not lost. The document and its
 * record belong to the caller and must be given with ImpostaDocumento before
 * PreparaFinestraDocXml. While caricamento_ is true the change handlers leave the record alone,
 * and AggiornaVistaDocXml decides which controls are shown.
 */
#include "einvoice/window/document_xml_window.h"
#include "documents/types/document_types.h"
#include "foundation/files/paths.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/editing_marks.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/einvoice_registry_fill.h"
#include "einvoice/data/optional_blocks.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/einvoice_commands.h"
#include "einvoice/einvoice_windows.h"
#include "einvoice/tables/einvoice_code_tables.h"
#include "einvoice/viewer/document_viewer.h"
#include "einvoice/window/attachment_commands.h"
#include "einvoice/window/document_xml_services.h"
#include "einvoice/writer/row_preparation.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_files.h"
#include "registry/tables/table_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QXmlStreamReader>

namespace qo {

using platform::CreaControllo;

namespace {

// The text fields of the record by their controls, with the caption shown beside them and the
// block (panel) that holds them.
struct CampoTestoFE {
  // Used as the Qt object name of the control; the building, loading, reading and visibility code
  // finds the control again by this text, so a changed name must be changed in those lists too.
  const char* nome;
  // Source text in UTF-8, converted with fromUtf8 when the label is made.
  const char* etichetta;
  // A pointer to the record's member, so that one loop can load all the text fields and another
  // can read them back, without a line of code for each field.
  QString DatiFatturaElettronica::* campo;
  // Object name of the group that receives the field. It must be a group that exists when the
  // fields are built, since the result of the search is used without a check; "GroupBox_SdI" sends
  // the field to the "Altri Dati" page instead.
  const char* blocco;
};
// The order of the entries is the order of the rows inside their block. An entry here is enough
// for a field to be built, loaded and read; when it shows or hides is decided apart, in
// AggiornaVistaDocXml. A control name may appear once, because controls are looked up by name.
const CampoTestoFE CampiTesto[] = {
    {"Ed_21161", "N.Bollo", &DatiFatturaElettronica::Ed_21161, "GroupBox5_Doc"},
    {"Ed_21162", "Importo Bollo", &DatiFatturaElettronica::Ed_21162, "GroupBox5_Doc"},
    {"Ed_Rif_126", "Riferimento Amministrazione 1.2.6", &DatiFatturaElettronica::Ed_Rif_126,
     "GroupBox5_Doc"},
    {"Ed_Causale", "Causale del documento", &DatiFatturaElettronica::Ed_Causale, "GroupBox5_Doc"},
    {"Ed_CodUf1", "Codice Ufficio", &DatiFatturaElettronica::Ed_CodUf1, "GroupBox4_Cess"},
    {"Ed_PecCl1", "pec", &DatiFatturaElettronica::Ed_PecCl1, "GroupBox4_Cess"},
    {"Ed_ProgrFile1", "Progressivo file", &DatiFatturaElettronica::Ed_ProgrFile1, "GroupBox4_Cess"},
    {"Ed_NumInvio1", "Progressivo invio", &DatiFatturaElettronica::Ed_NumInvio1, "GroupBox4_Cess"},
    {"Ed_IT6", "Paese", &DatiFatturaElettronica::Ed_IT6, "GroupBox4_Cess"},
    {"Ed_TitOnor6", "Titolo Onorifico", &DatiFatturaElettronica::Ed_TitOnor6, "GroupBox4_Cess"},
    {"Ed_NumEori6", "N. codice EORI", &DatiFatturaElettronica::Ed_NumEori6, "GroupBox4_Cess"},
    {"Ed_RifAmm4", "Riferimento Amministrazione", &DatiFatturaElettronica::Ed_RifAmm4,
     "Panel_RitAcc"},
    {"Ed_2192", "Trasporto a mezzo", &DatiFatturaElettronica::Ed_2192, "Panel_219"},
    {"Ed_2193", "Causale Trasporto", &DatiFatturaElettronica::Ed_2193, "Panel_219"},
    {"Ed_2194", "N. colli", &DatiFatturaElettronica::Ed_2194, "Panel_219"},
    {"Ed_2195", "Aspetto dei colli", &DatiFatturaElettronica::Ed_2195, "Panel_219"},
    {"Ed_2196", "UM", &DatiFatturaElettronica::Ed_2196, "Panel_219"},
    {"Ed_2197", "Peso Lordo", &DatiFatturaElettronica::Ed_2197, "Panel_219"},
    {"Ed_2198", "Peso Netto", &DatiFatturaElettronica::Ed_2198, "Panel_219"},
    {"Ed_2199d", "Data Ritiro", &DatiFatturaElettronica::Ed_2199d, "Panel_219"},
    {"Ed_2199o", "Ora", &DatiFatturaElettronica::Ed_2199o, "Panel_219"},
    {"Ed_2199m", "Min", &DatiFatturaElettronica::Ed_2199m, "Panel_219"},
    {"Ed_21910", "Data Inizio Trasporto", &DatiFatturaElettronica::Ed_21910, "Panel_219"},
    {"Ed_21911", "Resa (Incoterms)", &DatiFatturaElettronica::Ed_21911, "Panel_219"},
    {"Ed_21913d", "Data Consegna", &DatiFatturaElettronica::Ed_21913d, "Panel_219"},
    {"Ed_21913o", "Ora ", &DatiFatturaElettronica::Ed_21913o, "Panel_219"},
    {"Ed_21913m", "Min ", &DatiFatturaElettronica::Ed_21913m, "Panel_219"},
    {"Ed_219121", "Indirizzo", &DatiFatturaElettronica::Ed_219121, "Panel_21912"},
    {"Ed_219122", "N", &DatiFatturaElettronica::Ed_219122, "Panel_21912"},
    {"Ed_219123", "CAP", &DatiFatturaElettronica::Ed_219123, "Panel_21912"},
    {"Ed_219124", "Comune", &DatiFatturaElettronica::Ed_219124, "Panel_21912"},
    {"Ed_219125", "Prov", &DatiFatturaElettronica::Ed_219125, "Panel_21912"},
    {"Ed_219126", "Nazione", &DatiFatturaElettronica::Ed_219126, "Panel_21912"},
    {"Ed_ITV", "Paese", &DatiFatturaElettronica::Ed_ITV, "Panel_2191"},
    {"Ed_PivaV", "Identificativo Fiscale (P.IVA)", &DatiFatturaElettronica::Ed_PivaV, "Panel_2191"},
    {"Ed_CodFiscV", "Codice Fiscale", &DatiFatturaElettronica::Ed_CodFiscV, "Panel_2191"},
    {"Ed_RagSocV", "Denominazione (Ragione Sociale)", &DatiFatturaElettronica::Ed_RagSocV,
     "Panel_2191"},
    {"Ed_NomeV", "Nome", &DatiFatturaElettronica::Ed_NomeV, "Panel_2191"},
    {"Ed_CognV", "Cognome", &DatiFatturaElettronica::Ed_CognV, "Panel_2191"},
    {"Ed_TitV", "Titolo", &DatiFatturaElettronica::Ed_TitV, "Panel_2191"},
    {"Ed_EoriV", "Codice EORI", &DatiFatturaElettronica::Ed_EoriV, "Panel_2191"},
    {"Ed_21914", "Numero Licenza di Guida", &DatiFatturaElettronica::Ed_21914, "Panel_2191"},
    {"Ed_2110", "Norma di Riferimento", &DatiFatturaElettronica::Ed_2110, "Panel_2110"},
    {"Ed_21111", "Numero Fattura", &DatiFatturaElettronica::Ed_21111, "Panel_2110"},
    {"Ed_21112", "Data Fattura", &DatiFatturaElettronica::Ed_21112, "Panel_2110"},
    {"Ed_15111_IdP", "Paese", &DatiFatturaElettronica::Ed_15111_IdP, "Panel_15_16"},
    {"Ed_15112_Iva", "Identificativo Fiscale (P.IVA)", &DatiFatturaElettronica::Ed_15112_Iva,
     "Panel_15_16"},
    {"Ed_1512_CodFisc", "Codice Fiscale", &DatiFatturaElettronica::Ed_1512_CodFisc, "Panel_15_16"},
    {"Ed_15131_Den", "Denominazione (Ragione Sociale)", &DatiFatturaElettronica::Ed_15131_Den,
     "Panel_15_16"},
    {"Ed_15132_Nome", "Nome", &DatiFatturaElettronica::Ed_15132_Nome, "Panel_15_16"},
    {"Ed_15133_Cogn", "Cognome", &DatiFatturaElettronica::Ed_15133_Cogn, "Panel_15_16"},
    {"Ed_15134_Tit", "Titolo", &DatiFatturaElettronica::Ed_15134_Tit, "Panel_15_16"},
    {"Ed_15135_Eori", "Codice EORI", &DatiFatturaElettronica::Ed_15135_Eori, "Panel_15_16"},
    {"Ed_Rif_22115", "Rif. Amministrazione 2.2.1.15", &DatiFatturaElettronica::Ed_Rif_22115,
     "Panel_Dett"},
    {"Ed_1431_Ind", "Indirizzo della stabile organizzazione in Italia",
     &DatiFatturaElettronica::Ed_1431_Ind, "Panel_143"},
    {"Ed_1433_Cap", "CAP", &DatiFatturaElettronica::Ed_1433_Cap, "Panel_143"},
    {"Ed_1434_Cit", "Comune", &DatiFatturaElettronica::Ed_1434_Cit, "Panel_143"},
    {"Ed_1435_Prov", "Prov", &DatiFatturaElettronica::Ed_1435_Prov, "Panel_143"},
    {"Ed_1436_Naz", "Nazione", &DatiFatturaElettronica::Ed_1436_Naz, "Panel_143"},
    {"Ed_14411_IdP", "Paese", &DatiFatturaElettronica::Ed_14411_IdP, "Panel_144"},
    {"Ed_14412_Iva", "Identificativo Fiscale (P.IVA)", &DatiFatturaElettronica::Ed_14412_Iva,
     "Panel_144"},
    {"Ed_1442_RagSoc", "Denominazione (Ragione Sociale)", &DatiFatturaElettronica::Ed_1442_RagSoc,
     "Panel_144"},
    {"Ed_1443_Nome", "oppure Nome", &DatiFatturaElettronica::Ed_1443_Nome, "Panel_144"},
    {"Ed_1444_Cogn", "Cognome", &DatiFatturaElettronica::Ed_1444_Cogn, "Panel_144"},
    {"Edit1", "Tipo fattura", &DatiFatturaElettronica::Edit1, "GroupBox_SdI"},
    {"Edit2", "Tipo documento", &DatiFatturaElettronica::Edit2, "GroupBox_SdI"},
    {"Edit3", "Numero documento", &DatiFatturaElettronica::Edit3, "GroupBox_SdI"},
    {"Edit4", "Data emissione", &DatiFatturaElettronica::Edit4, "GroupBox_SdI"},
    {"Edit5", "Identificativo cliente", &DatiFatturaElettronica::Edit5, "GroupBox_SdI"},
    {"Edit6", "Imponibile/Importo", &DatiFatturaElettronica::Edit6, "GroupBox_SdI"},
    {"Edit7", "Imposta", &DatiFatturaElettronica::Edit7, "GroupBox_SdI"},
    {"Edit8_RifSdi", "Riferimento file Sdi", &DatiFatturaElettronica::Edit8_RifSdi, "GroupBox_SdI"},
    {"Edit9_Cons", "Consegna", &DatiFatturaElettronica::Edit9_Cons, "GroupBox_SdI"},
    {"Edit10_DtCons", "Data consegna", &DatiFatturaElettronica::Edit10_DtCons, "GroupBox_SdI"},
};

// The boxes of the record: the block switches (blocco empty: the switch sits in the title of
// the block it opens) and the boxes inside a block.
struct CasellaFE {
  // Object name of the box. When the same name is also in Blocchi as a switch, the box is placed
  // above the inner part of its block instead of inside it.
  const char* nome;
  const char* testo;
  // The member that LeggiDatiFinestra fills from the box and CaricaDatiFinestra shows in it.
  bool DatiFatturaElettronica::* campo;
  const char* blocco;
};
// Boxes with a member in the record that follow the common load and read loops. CheckBox_BlocXml
// has its own lines in both directions, because it stands on the "Altri Dati" page and not in a
// block of the data page. The options kept in global values are in Opzioni.
const CasellaFE Caselle[] = {
    {"CheckBox_Art73", "Documento emesso...art 73 DPR  633/72", &DatiFatturaElettronica::CheckBox_Art73,
     "GroupBox5_Doc"},
    {"CheckBox_BolVirt", "Bollo Virtuale", &DatiFatturaElettronica::CheckBox_BolVirt, "GroupBox5_Doc"},
    {"CheckBox_Fis6", "Persona Fisica", &DatiFatturaElettronica::CheckBox_Fis6, "GroupBox4_Cess"},
    {"CheckBox_24", "Dati Pagamenti", &DatiFatturaElettronica::CheckBox_24, "Panel_24"},
    {"CheckBox_218", "Dati DdT", &DatiFatturaElettronica::CheckBox_218, "Panel_218"},
    {"CheckBox_25", "Allegati", &DatiFatturaElettronica::CheckBox_25, "Panel_25"},
    {"CheckBox_216",
     "Dati Fatture Collegate  (nei casi di Note di Credito o Fatture di conguaglio)",
     &DatiFatturaElettronica::CheckBox_216, "Panel_216"},
    {"CheckBox_212", "Dati Ordine di Acquisto", &DatiFatturaElettronica::CheckBox_212, "Panel_212"},
    {"CheckBox_213", "Dati Contratto", &DatiFatturaElettronica::CheckBox_213, "Panel_213"},
    {"CheckBox_214", "Dati Convenzione", &DatiFatturaElettronica::CheckBox_214, "Panel_214"},
    {"CheckBox_215", "Dati Ricezione", &DatiFatturaElettronica::CheckBox_215, "Panel_215"},
    {"CheckBox_217", "Dati SAL", &DatiFatturaElettronica::CheckBox_217, "Panel_217"},
    {"CheckBox_219", "Dati Trasporto", &DatiFatturaElettronica::CheckBox_219, "Panel_219"},
    {"CheckBox_21912", "Dati Reso", &DatiFatturaElettronica::CheckBox_21912, "Panel_21912"},
    {"CheckBox_2191", "Dati Vettore", &DatiFatturaElettronica::CheckBox_2191, "Panel_2191"},
    {"CheckBox_FisV", "Persona Fisica", &DatiFatturaElettronica::CheckBox_FisV, "Panel_2191"},
    {"CheckBox_2110", "Reverse charge", &DatiFatturaElettronica::CheckBox_2110, "Panel_2110"},
    {"CheckBox_2111", "Fattura emessa da un autotrasportatore", &DatiFatturaElettronica::CheckBox_2111,
     "Panel_2110"},
    {"CheckBox_151", "Dati Terzo Intermediario", &DatiFatturaElettronica::CheckBox_151, "Panel_15_16"},
    {"CheckBox_15Fis", "Persona Fisica", &DatiFatturaElettronica::CheckBox_15Fis, "Panel_15_16"},
    {"CheckBox_Autofat", "Autofattura", &DatiFatturaElettronica::CheckBox_Autofat, "Panel_15_16"},
    {"CheckBox_Dett", "Nel dettaglio documento ... ", &DatiFatturaElettronica::CheckBox_Dett,
     "Panel_Dett"},
    {"CheckBox_CodArt5", "Riportare il codice articolo", &DatiFatturaElettronica::CheckBox_CodArt5,
     "Panel_Dett"},
    {"CheckBox_143_StabOrg",
     "Il Cessionario / Committente / Destinatario è non residente ma con Stabile Organizzazione "
     "in Italia",
     &DatiFatturaElettronica::CheckBox_143_StabOrg, "Panel_143"},
    {"CheckBox_144_RapprIt",
     "Il Cessionario / Committente / Destinatario si avvale di un Rappresentante Fiscale in Italia",
     &DatiFatturaElettronica::CheckBox_144_RapprIt, "Panel_144"},
};

// The block switches among the boxes: the box that opens each block.
struct BloccoFE {
  // Object name of the group; what the switch hides is its inner part, named with "_In" added, and
  // not the group itself.
  const char* pannello;
  const char* interruttore;
};
// AggiornaVistaDocXml shows the inner part of these blocks according to the switch. Panel_2110 is
// not listed: it has two boxes that open different fields, so its inner part stays visible and the
// fields are shown one by one. CheckBox_Parm is a switch without a member in the record, which is
// why it is missing from Caselle and built by hand.
const BloccoFE Blocchi[] = {
    {"Panel_24", "CheckBox_24"},   {"Panel_218", "CheckBox_218"},
    {"Panel_25", "CheckBox_25"},   {"Panel_216", "CheckBox_216"},
    {"Panel_212", "CheckBox_212"}, {"Panel_213", "CheckBox_213"},
    {"Panel_214", "CheckBox_214"}, {"Panel_215", "CheckBox_215"},
    {"Panel_217", "CheckBox_217"}, {"Panel_219", "CheckBox_219"},
    {"Panel_21912", "CheckBox_21912"}, {"Panel_2191", "CheckBox_2191"},
    {"Panel_15_16", "CheckBox_151"}, {"Panel_Dett", "CheckBox_Dett"},
    {"Panel_143", "CheckBox_143_StabOrg"}, {"Panel_144", "CheckBox_144_RapprIt"},
    {"Panel_Parm", "CheckBox_Parm"},
};

// The code lists of the record.
struct ListaFEControllo {
  const char* nome;
  const char* etichetta;
  // Holds the position in the list, not the code: the order of the entries returned by voci gives
  // the stored number its meaning.
  int DatiFatturaElettronica::* campo;
  // Called once, when the data page is built. These lists stay as they are for the life of the
  // window, unlike the document types, which depend on the format.
  const QStringList& (*voci)();
  const char* blocco;
};
// Positions are stored as currentIndex gives them, so a list without a selection is stored as -1.
const ListaFEControllo Liste[] = {
    {"Cb_TipRit4", "Tipo Ritenuta d'acconto", &DatiFatturaElettronica::Cb_TipRit4, &VociTipoRitenuta,
     "Panel_RitAcc"},
    {"Cb_CasPag4", "Causale Pagamento della ritenuta", &DatiFatturaElettronica::Cb_CasPag4,
     &VociCausalePagamento, "Panel_RitAcc"},
    {"Cb_TpCas4", "Tipo Cassa Previdenza", &DatiFatturaElettronica::Cb_TpCas4, &VociTipoCassa,
     "Panel_RitAcc"},
    {"Cb_EsCas4", "Natura eventuale esenzione IVA", &DatiFatturaElettronica::Cb_EsCas4,
     &VociNaturaIva, "Panel_RitAcc"},
    {"Cb_TipoPag6", "Condizioni di Pagamento", &DatiFatturaElettronica::Cb_TipoPag6,
     &VociCondizioniPagamento, "Panel_24"},
    {"Cb_CondPag6", "Modalità di Pagamento", &DatiFatturaElettronica::Cb_CondPag6,
     &VociModalitaPagamento, "Panel_24"},
    {"Cb_EsigIva5", "Esigibilità IVA (Art. 6 DPR 633 1972)", &DatiFatturaElettronica::Cb_EsigIva5,
     &VociEsigibilitaIva, "Panel_Dett"},
};

// Ties a grid control to its rows in the record. Rows are counted from 1 on both sides, row 0 of
// the control holding the titles; columns are counted from 0 in the control and from 1 in the
// record.
struct GrigliaFEControllo {
  const char* nome;
  GrigliaFE DatiFatturaElettronica::* campo;
  const char* blocco;
};
// The grid's name also gives the names of its buttons and of its lookup tables, see GrigliaBlocco:
// "StringGrid_218" has "Button_218", "Button_218a" and so on.
const GrigliaFEControllo Griglie[] = {
    {"StringGrid_Causale", &DatiFatturaElettronica::StringGrid_Causale, "GroupBox5_Doc"},
    {"StringGrid_242", &DatiFatturaElettronica::StringGrid_242, "Panel_24"},
    {"StringGrid_218", &DatiFatturaElettronica::StringGrid_218, "Panel_218"},
    {"StringGrid_25", &DatiFatturaElettronica::StringGrid_25, "Panel_25"},
    {"StringGrid_216", &DatiFatturaElettronica::StringGrid_216, "Panel_216"},
    {"StringGrid_212", &DatiFatturaElettronica::StringGrid_212, "Panel_212"},
    {"StringGrid_213", &DatiFatturaElettronica::StringGrid_213, "Panel_213"},
    {"StringGrid_214", &DatiFatturaElettronica::StringGrid_214, "Panel_214"},
    {"StringGrid_215", &DatiFatturaElettronica::StringGrid_215, "Panel_215"},
    {"StringGrid_217", &DatiFatturaElettronica::StringGrid_217, "Panel_217"},
};

// The number of titles returned is the number of columns the grid is built with, so a title added
// or removed here changes the grid. The order must stay that of the record's columns, since cells
// are copied by position.
QStringList TitoliGriglia(const QString& nome) {
  // Seven columns shared by the grids 212 to 216, which have the same structure; they are reached
  // through the last return.
  static const QStringList Riferimenti{"N. linea dett.", "N. documento", "Data", "Id. voce doc.",
                                       "Codice Comm.",   "Codice CUP",   "Codice CIG"};
  if (nome == QStringLiteral("StringGrid_Causale")) return {QStringLiteral("Causale")};
  if (nome == QStringLiteral("StringGrid_217")) return {QStringLiteral("Riferimento Fase")};
  if (nome == QStringLiteral("StringGrid_218"))
    return {QStringLiteral("N. DdT"), QStringLiteral("Data DdT"), QStringLiteral("Linee dettaglio")};
  if (nome == QStringLiteral("StringGrid_25"))
    return {"Nome allegato", "Algoritmo ", "Formattazione", "Descrizione del documento",
            "Nome file"};
  // Twenty-two columns, the widest of the grids; column 1 of the control, "Modalità", is column 2
  // of the record.
  if (nome == QStringLiteral("StringGrid_242"))
    return {"N.",        "Modalità",    "Data Rif.",   "Giorni",     "Data Scad.",
            "Importo",   "Banca (Istituto)", "IBAN",   "ABI",        "CAB",
            "BIC",       "Beneficiario", "Uf.Postale",  "Cognome",    "Nome",
            "Cod.Fiscale", "Titolo",    "Sconto Pag. Ant.", "Data Pag. Ant.", "Penalità",
            "Data Pen.", "Codice  Pagamento"};
  // A name that none of the tests above knows also ends here, so a new grid with other columns
  // needs its own test.
  return Riferimenti;
}

// The options of the "Parametri" page and the last-used values that keep them.
struct OpzioneFE {
  const char* nome;
  const char* testo;
  // Points at the global value itself: loading reads through it and saving writes through it, so
  // there is no second copy of the option to keep aligned.
  bool* valore;
};
// The boxes are all built on the "Parametri" page except CheckBox1_Parm and CheckBox_AltriDoc,
// which stand on the data page. The values reach the globals when the window's data are saved and
// also just before a creation, so that the writer works with what is ticked now.
const OpzioneFE Opzioni[] = {
    {"CheckBox_CkPag", "Se mancano i pagamenti", &XmlControlloPagamentiOk},
    {"CheckBox_PagBk", "Se mancano i dati della banca quando servono", &XmlControlloBancaOk},
    {"CheckBox_Boll", "La presenza di più bollettari senza relativo suffisso (/A, /B,...)",
     &XmlControlloBollettariOk},
    {"CheckBox_Data", "Se la data del documento è successiva alla data odierna",
     &XmlControlloDataOk},
    {"CheckBox_DataDdt", "Le date nelle varie tabelle (Pagamenti, DdT, Ordini, ecc.)",
     &XmlControlloDateOk},
    {"CheckBox_Ok", "Visualizzare il messaggio \"... XML creata con successo!\"", &XmlMessaggioOkOk},
    {"CheckBox_DtMod", "Se l'ultima modifica è successiva alla creazione del file XML",
     &XmlControlloModificaOk},
    {"CheckBox1", "Creare una copia visualizzabile in Html quando si crea la fattura xml",
     &XmlCopiaHtmlOk},
    {"CheckBox_LineeDdt", "Indicare le linee dettaglio legate ai DdT", &XmlLineeDdtOk},
    {"CheckBox2",
     "Quando si salva controllare se i totali sul documento corrispondono ai totali sul file xml",
     &XmlControlloTotaliOk},
    {"CheckBox_VisPec", "Visualizzare il tasto \"Invio pec\" nel caso di FE per la PA",
     &XmlTastoPecPaOk},
    {"CheckBox_NoCodFisc",
     "Omettere il Codice Fiscale nella FE in xml se è presente la Partita IVA del cliente",
     &XmlNoCodFiscOk},
    {"CheckBox_DatiOrd", "Creare la tabella \"Dati Ordini di Acquisto\" in modo automatico",
     &XmlDatiOrdiniOk},
    {"CheckBox_EnRpIva", "sul \"Riepilogo IVA\"", &XmlEnasarcoRiepilogoIvaOk},
    {"CheckBox_EnAltr", "nel blocco \"Altri Dati\" della riga dettaglio", &XmlEnasarcoAltriDatiOk},
    {"CheckBox_EnCsPrv", "nei \"Dati Cassa Previdenziale\"", &XmlEnasarcoCassaOk},
    {"CheckBox_EnRitAc", "nei \"Dati Ritenuta d’Acconto\"", &XmlEnasarcoRitenutaOk},
    {"CheckBox1_Parm",
     "Mantenere le attuali tabelle (Acquisti, Contratto, Convenzione) anche per i successivi "
     "documenti inseriti",
     &XmlMantieniTabelleOk},
    {"CheckBox_AltriDoc", "Altri ...", &XmlAltriDatiOk},
};

// Radio groups stored as their position plus 3.
int PosizioneRadio(int valore, int voci) {
  // Values from 3 up carry the shift, lower ones are taken as a plain position. With three
  // entries, 4 gives position 1 and 2 gives position 2.
  const int p = valore >= 3 ? valore - 3 : valore;
  // A position outside the group falls back to the first entry: with three entries a stored 6
  // becomes 3, which does not exist, and so gives 0.
  return p >= 0 && p < voci ? p : 0;
}

// The modification check before copy, signature, dispatch and the check link, switched by "Se
// l'ultima modifica è successiva alla creazione del file XML".
bool VerificaModificaDopoXmlDocXml(const QString& percorso) {
  // The service receives nothing but the path, so the switch travels to it through this global and
  // must be set before the call. The value comes from the saved option; a caller that wants the
  // box as it is now copies it into XmlControlloModificaOk first.
  ControlloModificaDopoXmlOk = XmlControlloModificaOk;
  // False means that the person chose not to go on; the callers then stop without having copied,
  // sent or closed anything.
  return ServiziFinestraFEInstallati().VerificaModificaDopoXml(percorso);
}

// Works on the groups made by the lambda "blocco" in CreaPaginaDati, which give their inner widget
// this name. Other groups, such as GroupBox_SdI, have no inner part and yield null.
QWidget* Interno(QWidget* blocco) { return blocco->findChild<QWidget*>(blocco->objectName() + "_In"); }

// A control given the value it already shows is left as it is: set again, a line edit lays its
// text out again and a style sheet is parsed again, for each document of a batch.
void PoniTesto(QLineEdit* e, const QString& testo) {
  if (e->text() != testo) e->setText(testo);
}
void PoniStile(QWidget* w, const QString& stile) {
  if (w->styleSheet() != stile) w->setStyleSheet(stile);
}
// An empty text area stays as it is when it is to be emptied.
void PoniTestoArea(QPlainTextEdit* area, const QString& testo) {
  if (testo.isEmpty() && area->document()->isEmpty()) return;
  area->setPlainText(testo);
}
// The text of an area that nobody will see (its window closes at once): the area's document
// holds it for whoever reads it, without the area's cursor placed and its first lines laid out
// (that laying out was most of the time the create command spent on the window in a batch).
void PoniTestoAreaNonMostrata(QPlainTextEdit* area, const QString& testo) {
  if (testo.isEmpty() && area->document()->isEmpty()) return;
  area->document()->setPlainText(testo);
}

// True when the grid shows the record's rows as CaricaDatiFinestra fills it: its rows, and
// every cell from row 1 on the record's cell or empty.
bool GrigliaMostraRecord(const platform::Griglia& griglia, const GrigliaFE& g) {
  // One more than the data rows because of the titles in row 0. With 2 rows in the record and a
  // minimum of 4 the grid must have 5 rows, or it is filled again.
  const int righe = std::max(g.NumeroRighe(), g.righeMinime) + 1;
  if (griglia.rowCount() != righe) return false;
  // Control column c is compared with record column c + 1. Cells to the right of the record's
  // columns or below its last row must be empty, otherwise text left from the previous document
  // would be taken for a match and stay on the screen.
  for (int r = 1; r < righe; ++r)
    for (int c = 0; c < griglia.columnCount(); ++c)
      if (griglia.Cella(c, r) !=
          (c < g.colonne && r <= g.NumeroRighe() ? g.Cella(c + 1, r) : QString()))
        return false;
  return true;
}

QFormLayout* ModuloDi(QWidget* blocco) {
  // The result is null when the inner part has no form layout, and Interno itself must not be
  // null; both hold for the blocks of the data page.
  return qobject_cast<QFormLayout*>(Interno(blocco)->layout());
}

}  // namespace

// The constructor does not set this pointer, so it must be tested before use.
TFormDocXml* FormDocXml = nullptr;

// The order of the steps matters. The tab widget must exist before its pages, the bar before the
// menu, and the whole set of controls before CollegaEventi, which looks them up by name. As the
// signals are connected last, the values given while building start no handler.
TFormDocXml::TFormDocXml(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormDocXml"));
  setWindowTitle(QStringLiteral("Creazione Documento Elettronico in formato Xml"));
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  CreaPaginaDati();
  CreaPagineAltre();
  // Also installs the dialog's main layout, which CreaMenu needs for its menu bar.
  CreaBarra();
  CreaMenu();
  // Must stay after the pages and the bar: some of the controls it connects are used without
  // testing whether they were found.
  CollegaEventi();
  resize(1000, 720);
}

// Builds the empty groups first and then fills them from the tables, so that a control can find
// its block by name. Within a block the rows appear in the order in which the loops and the
// hand-written parts below run: boxes, lists, text fields, special controls, grids.
void TFormDocXml::CreaPaginaDati() {
  auto* pagina = CreaControllo<QWidget>(PageControl1, "TabSheet1_Test");
  PageControl1->addTab(pagina, QStringLiteral("Dati"));
  // Created without a parent; the scroll area takes ownership when the panel is handed to it at
  // the end of this method.
  Panel5_Test = CreaControllo<QWidget>(nullptr, "Panel5_Test");
  auto* colonna = new QVBoxLayout(Panel5_Test);
  colonna->addWidget(CreaControllo<QLabel>(Panel5_Test, "Label19",
                                           QStringLiteral("Dati aggiuntivi relativi al documento elettronico  ")));
  // A block: a group whose inner part holds its fields in a form; the switch, when it has
  // one, stands above the inner part.
  auto blocco = [&](const char* nome, const QString& titolo) {
    // The group's outer layout holds the switch, when there is one, and below it the inner widget
    // with the fields.
    auto* g = CreaControllo<QGroupBox>(Panel5_Test, nome, titolo);
    auto* v = new QVBoxLayout(g);
    auto* interno = new QWidget(g);
    // Interno finds the inner part by this suffix, so the two must change together.
    interno->setObjectName(QLatin1String(nome) + "_In");
    new QFormLayout(interno);
    v->addWidget(interno);
    colonna->addWidget(g);
    return g;
  };
  // Blocks are stacked in the order of these calls. The pointer is kept because the document block
  // gets controls of its own just below.
  QGroupBox* doc = blocco("GroupBox5_Doc", QStringLiteral(" Documento "));
  blocco("GroupBox4_Cess", QStringLiteral(" Cessionario / Committente / Destinatario "));
  blocco("Panel_RitAcc", QString());
  // Blocks named in CampiTesto, Caselle, Liste and Griglie must have been created by here, apart
  // from the exchange system's group, because the loops below use the group they find without
  // checking it.
  for (const char* p : {"Panel_24", "Panel_218", "Panel_25", "Panel_216", "Panel_212", "Panel_213",
                        "Panel_214", "Panel_215", "Panel_217", "Panel_219", "Panel_21912",
                        "Panel_2191", "Panel_2110", "Panel_15_16", "Panel_Dett", "Panel_143",
                        "Panel_144", "Panel_Parm"})
    blocco(p, QString());
  colonna->addStretch(1);

  // The document block: type and currency first, the switch "Altri ...".
  {
    QFormLayout* f = ModuloDi(doc);
    // Left empty here: the entries depend on whether the invoice is ordinary or simplified, so
    // CaricaDatiFinestra fills them when a document is known.
    auto* tipo = CreaControllo<QComboBox>(doc, "Cb_TipDoc4");
    tipo->setToolTip(QStringLiteral("Tipologia del documento oggetto della trasmissione (fattura, "
                                    "acconto/anticipo su fattura, nota di credito, parcella …) "));
    f->addRow(CreaControllo<QLabel>(doc, "Label6", QStringLiteral("Tipo Documento")), tipo);
    auto* divisa = CreaControllo<QComboBox>(doc, "Cbt_Divisa4");
    // The currency may be typed as well as chosen, and so the record keeps its text and not a
    // position.
    divisa->setEditable(true);
    divisa->addItems(VociDivisa());
    f->addRow(CreaControllo<QLabel>(doc, "Label_Divisa", QStringLiteral("Divisa")), divisa);
    // Placed above the inner part. This block is not in Blocchi, because its type must stay
    // visible: "Altri ..." shows or hides the other controls singly in AggiornaVistaDocXml.
    qobject_cast<QVBoxLayout*>(doc->layout())
        ->insertWidget(0, CreaControllo<QCheckBox>(doc, "CheckBox_AltriDoc", QStringLiteral("Altri ...")));
  }
  // The switches of the blocks go first in their block.
  for (const CasellaFE& c : Caselle) {
    auto* g = Panel5_Test->findChild<QGroupBox*>(QLatin1String(c.blocco));
    auto* box = CreaControllo<QCheckBox>(g, c.nome, QString::fromUtf8(c.testo));
    // A box counts as a switch when its name is found in Blocchi, so turning a box into a switch
    // needs no change in this loop.
    bool interruttore = false;
    for (const BloccoFE& b : Blocchi)
      interruttore = interruttore || QLatin1String(b.interruttore) == QLatin1String(c.nome);
    // The switch goes outside the inner part that it hides; inside it, it would vanish with the
    // fields and the block could not be opened again.
    if (interruttore)
      qobject_cast<QVBoxLayout*>(g->layout())->insertWidget(0, box);
    else
      ModuloDi(g)->addRow(box);
  }
  {
    // Added by hand because this switch has no member in the record and therefore no entry in
    // Caselle. It opens the block of default data and is not stored.
    auto* g = Panel5_Test->findChild<QGroupBox*>(QStringLiteral("Panel_Parm"));
    qobject_cast<QVBoxLayout*>(g->layout())
        ->insertWidget(0, CreaControllo<QCheckBox>(g, "CheckBox_Parm", QStringLiteral("Parametri ...")));
  }
  for (const ListaFEControllo& l : Liste) {
    auto* g = Panel5_Test->findChild<QGroupBox*>(QLatin1String(l.blocco));
    auto* cb = CreaControllo<QComboBox>(g, l.nome);
    cb->addItems(l.voci());
    // The label has no object name, so the code that hides one of these lists cannot hide its
    // caption with it by name.
    ModuloDi(g)->addRow(new QLabel(QString::fromUtf8(l.etichetta), g), cb);
  }
  for (const CampoTestoFE& c : CampiTesto) {
    // These fields are built by CreaPagineAltre on the "Altri Dati" page; made here as well, their
    // names would exist twice and the lookup by name could return the wrong one.
    if (QLatin1String(c.blocco) == QLatin1String("GroupBox_SdI")) continue;
    auto* g = Panel5_Test->findChild<QGroupBox*>(QLatin1String(c.blocco));
    auto* e = CreaControllo<QLineEdit>(g, c.nome);
    // The label is named "Label_" plus the field's name, for example "Label_Ed_PecCl1", so that
    // AggiornaVistaDocXml can hide field and caption as a pair.
    auto* l = CreaControllo<QLabel>(g, (QByteArray("Label_") + c.nome).constData(),
                                    QString::fromUtf8(c.etichetta));
    ModuloDi(g)->addRow(l, e);
  }
  // The customer block's own controls.
  {
    auto* g = Panel5_Test->findChild<QGroupBox*>(QStringLiteral("GroupBox4_Cess"));
    QFormLayout* f = ModuloDi(g);
    auto* pa = CreaControllo<QRadioButton>(g, "RadioButton_UPA6", QStringLiteral("Fattura verso PA"));
    auto* prv = CreaControllo<QRadioButton>(g, "RadioButton_Prv6",
                                            QStringLiteral("Fattura verso Privati B2B e B2C"));
    // Inserted as row 0 because the loops above have already added rows to this block, and the
    // kind of customer has to stand over the fields that depend on it.
    f->insertRow(0, platform::LayoutRiga({pa, prv, platform::Elastico{}}));
    auto* indPa = CreaControllo<QPushButton>(g, "Button_IndPA", QStringLiteral("0000000 / XXXXXXX"));
    indPa->setToolTip(QStringLiteral(
        "Inserisce \"0000000\" per chi non ha il codice oppure, il codice \"XXXXXXX\" per i clienti esteri"));
    f->addRow(indPa);
    auto* spin = CreaControllo<QSpinBox>(g, "SpinEdit_Inv");
    // The lowest value is 1, and CaricaDatiFinestra raises a smaller number in the record to
    // match. Changing the value recomputes the file's progressive through SpeedButton_PrFileClick.
    spin->setRange(1, 30);
    f->addRow(CreaControllo<QLabel>(g, "Label_Inv", QStringLiteral("Invio")), spin);
    f->addRow(platform::LayoutRiga(
        {CreaControllo<QPushButton>(g, "SpeedButton_PrFile", QStringLiteral("Progressivo file")),
         CreaControllo<QPushButton>(g, "SpeedButton_Ninv", QStringLiteral("Progressivo invio")),
         platform::Elastico{}}));
    // Has no text yet: MostraNomeCliente writes it from the document's header at each refresh.
    f->addRow(CreaControllo<QLabel>(g, "Label_Cliente"));
    f->addRow(CreaControllo<QPushButton>(g, "Button_AggCli", QStringLiteral("Aggiorna dati Cliente")));
  }
  {
    auto* g = Panel5_Test->findChild<QGroupBox*>(QStringLiteral("Panel_24"));
    // Not part of the record. It is read when the payment method changes, to tell
    // ApplicaModalitaPagamento whether the change concerns more than the current row.
    ModuloDi(g)->addRow(CreaControllo<QCheckBox>(g, "CheckBox_Riporta",
                                                 QStringLiteral("riporta su tutte le righe")));
    // Filled in PreparaFinestraDocXml from the header's answers, once for each opening.
    ModuloDi(g)->addRow(CreaControllo<QLabel>(g, "Label_Pag"));
  }
  {
    auto* g = Panel5_Test->findChild<QGroupBox*>(QStringLiteral("Panel_Dett"));
    auto* tipo = CreaControllo<QComboBox>(g, "Cbt_TipCod5");
    // Editable, so its text is what the record keeps, as for the currency.
    tipo->setEditable(true);
    tipo->addItems(VociTipoCodiceArticolo());
    ModuloDi(g)->addRow(CreaControllo<QLabel>(g, "Label_TipCod5", QStringLiteral("Codice Articolo Tipo")),
                        tipo);
  }
  {
    auto* g = Panel5_Test->findChild<QGroupBox*>(QStringLiteral("Panel_15_16"));
    // Sits in the inner part of a block that has a switch, yet must be usable with the switch off;
    // AggiornaVistaDocXml therefore shows this inner part again after its loop over the blocks.
    auto* r = new platform::GruppoRadio(g, "RadioGroup_16", QStringLiteral(" Soggetto Emittente "),
                                        VociSoggettoEmittente());
    ModuloDi(g)->addRow(r);
  }
  {
    auto* g = Panel5_Test->findChild<QGroupBox*>(QStringLiteral("Panel_Parm"));
    // Loaded and saved through its entry in Opzioni although it stands on this page, which is why
    // the loop of the "Parametri" page leaves it out.
    ModuloDi(g)->addRow(CreaControllo<QCheckBox>(
        g, "CheckBox1_Parm",
        QStringLiteral("Mantenere le attuali tabelle (Acquisti, Contratto, Convenzione) anche per i "
                       "successivi documenti inseriti")));
    ModuloDi(g)->addRow(CreaControllo<QCheckBox>(
        g, "CheckBox2_Parm",
        QStringLiteral("Mantenere l’attuale tabella dei Pagamenti anche per i successivi documenti inseriti")));
    auto* cancella = CreaControllo<QPushButton>(g, "BitBtn_Parm_Del", QStringLiteral("Cancella"));
    cancella->setToolTip(QStringLiteral("Cancella i dati di Default precedentemente salvati"));
    ModuloDi(g)->addRow(platform::LayoutRiga(
        {CreaControllo<QPushButton>(g, "BitBtn_Parm_Sav", QStringLiteral("Salva Dati Fattura FE in Default")),
         cancella, platform::Elastico{}}));
  }
  // The grids and their buttons.
  for (const GrigliaFEControllo& gr : Griglie) {
    // The grids come after the fields so that they lie under them, and before the buttons for
    // attachments and reasons, which belong below their grid.
    auto* g = Panel5_Test->findChild<QGroupBox*>(QLatin1String(gr.blocco));
    GrigliaBlocco(g, gr.nome, TitoliGriglia(QLatin1String(gr.nome)));
  }
  {
    auto* g = Panel5_Test->findChild<QGroupBox*>(QStringLiteral("Panel_25"));
    ModuloDi(g)->addRow(platform::LayoutRiga(
        {CreaControllo<QPushButton>(g, "Button_25_Sel", QStringLiteral("Carica Allegato")),
         CreaControllo<QPushButton>(g, "Button_25_Exp", QStringLiteral("Esporta Allegato")),
         CreaControllo<QPushButton>(g, "Button_25_Vis", QStringLiteral("Visualizza Allegato")),
         platform::Elastico{}}));
  }
  {
    auto* g = Panel5_Test->findChild<QGroupBox*>(QStringLiteral("GroupBox5_Doc"));
    ModuloDi(g)->addRow(platform::LayoutRiga(
        {CreaControllo<QPushButton>(g, "Button_CausaleDest", QStringLiteral("Riporta Dest. Merce")),
         CreaControllo<QPushButton>(g, "Button_CausaleDtAgg", QStringLiteral("Dati Aggiuntivi")),
         platform::Elastico{}}));
  }
  ScrollBox2_Test = new QScrollArea(pagina);
  ScrollBox2_Test->setObjectName(QStringLiteral("ScrollBox2_Test"));
  // Lets the panel follow the width of the view; the vertical scroll bar then serves the blocks
  // that do not fit.
  ScrollBox2_Test->setWidgetResizable(true);
  // From here the scroll area owns the panel and everything built in it.
  ScrollBox2_Test->setWidget(Panel5_Test);
  platform::LayoutFinestra(pagina, {ScrollBox2_Test});
}

// Makes a grid with its column of buttons and connects those that need no document. The building
// button "c" is only created here: its action needs the document and the record, and CollegaEventi
// connects it.
platform::Griglia* TFormDocXml::GrigliaBlocco(QWidget* blocco, const char* nome,
                                              const QStringList& titoli) {
  auto* griglia = new platform::Griglia(blocco, nome, static_cast<int>(titoli.size()), 4, 1, 0);
  // Titles occupy row 0, which is why the row commands below refuse a current row under 1.
  for (int c = 0; c < titoli.size(); ++c) griglia->ImpostaCella(c, 0, titoli[c]);
  griglia->ImpostaModifica(true);
  griglia->setMinimumHeight(110);
  // "StringGrid_242" gives the base "Button_242", from which the names of the other buttons are
  // made.
  const QByteArray base = QByteArray(nome).replace("StringGrid_", "Button_");
  auto* piu = CreaControllo<QPushButton>(blocco, base.constData(), QStringLiteral("+"));
  // The reasons grid has a capital letter in this one name, "Button_CausaleA", and
  // AggiornaVistaDocXml looks for it spelled so; the other grids have a small one, as in
  // "Button_218a".
  const QByteArray suffissoTutte = base == "Button_Causale" ? "A" : "a";
  auto* tutte = CreaControllo<QPushButton>(blocco, (base + suffissoTutte).constData(), QStringLiteral("a"));
  auto* riga = CreaControllo<QPushButton>(blocco, (base + "d").constData(), QStringLiteral("d"));
  auto* larghezze = CreaControllo<QPushButton>(blocco, (base + "b").constData(), QStringLiteral("b"));
  for (QPushButton* b : {piu, tutte, riga, larghezze}) b->setMaximumWidth(28);
  // The grids built from the document: the orders from the rows, the delivery notes from the
  // rows, the payments from the due dates.
  QPushButton* costruisci = nullptr;
  // The three grids whose content can be derived from the document. For the others the pointer
  // stays null and the layout below skips the button.
  if (base == "Button_212" || base == "Button_218" || base == "Button_242") {
    costruisci = CreaControllo<QPushButton>(blocco, (base + "c").constData(), QStringLiteral("c"));
    costruisci->setMaximumWidth(28);
  }
  piu->setToolTip(QStringLiteral("Aggiunge una riga"));
  tutte->setToolTip(QStringLiteral("Cancella tutte le righe"));
  riga->setToolTip(QStringLiteral("Cancella la riga attiva"));
  larghezze->setToolTip(QStringLiteral("Adatta le colonne"));
  // The lookup table of the current column: "Tab_" + the grid's number + "_" + the column
  // (from 0) + ".tab"; the five reference grids share the tables of 212, the reasons use 211.
  QByteArray numero = QByteArray(nome).replace("StringGrid_", "");
  // The mapping comes before the lambda copies the text. Column 1 of grid 215 therefore opens
  // "Tab_212_1.tab", and a value added to that table is offered by the five grids alike.
  if (numero == "213" || numero == "214" || numero == "215" || numero == "216") numero = "212";
  // The reasons grid has one column, so its table is "Tab_211_0.tab".
  if (numero == "Causale") numero = "211";
  // Captures the grid and the table number by value, since it runs long after this method has
  // returned; a reference to the local text would no longer be valid.
  auto scegli = [griglia, numero] {
    const int r = griglia->currentRow();
    const int c = griglia->currentColumn();
    // Nothing is offered on the title row or when no cell is current, where the row or column is
    // -1.
    if (r < 1 || c < 0) return;
    QString scelto;
    ScegliDaTabella(griglia->Cella(c, 0), QString(),
                    QStringLiteral("Tab_") + QString::fromLatin1(numero) + QLatin1Char('_') +
                        QString::number(c) + QStringLiteral(".tab"),
                    scelto, 0, true, true, false, griglia->Cella(c, r));
    // The chooser reports through this global whether the person confirmed. Without the test a
    // cancelled choice would overwrite the cell.
    if (TabellaConfermata) griglia->ImpostaCella(c, r, scelto);
  };
  QPushButton* tabella = nullptr;
  // Tested after the mapping, so "212" stands for the grids 212 to 216. They and the payments get
  // a button for the table.
  if (numero == "212" || numero == "242") {
    tabella = CreaControllo<QPushButton>(blocco, (base + "t").constData(), QStringLiteral("t"));
    tabella->setMaximumWidth(28);
    tabella->setToolTip(QStringLiteral("Sceglie il valore dalla tabella"));
    connect(tabella, &QPushButton::clicked, this, scegli);
  } else if (numero == "217" || numero == "218" || numero == "211") {
    // These grids open the table with a double click and have no button for it. The attachments
    // grid falls in neither branch and offers no table.
    connect(griglia, &QAbstractItemView::doubleClicked, this, scegli);
  }
  // The buttons stand beside the grid, and the stretch keeps them at the top when the grid is
  // taller.
  QVBoxLayout* pulsanti = platform::LayoutColonna({piu, tutte, riga, larghezze});
  if (tabella != nullptr) pulsanti->addWidget(tabella);
  if (costruisci != nullptr) pulsanti->addWidget(costruisci);
  pulsanti->addStretch(1);
  ModuloDi(blocco)->addRow(platform::LayoutRiga({griglia, pulsanti}));

  connect(piu, &QPushButton::clicked, this,
          [griglia] { griglia->setRowCount(griglia->rowCount() + 1); });
  connect(tutte, &QPushButton::clicked, this, [griglia] {
    // Starts from row 1 so that the titles stay. The number of rows does not change, the grid is
    // just blank.
    griglia->Modello().Svuota(1, 0);
  });
  connect(riga, &QPushButton::clicked, this, [griglia] {
    const int r = griglia->currentRow();
    if (r < 1) return;
    // Each row takes the content of the one below it. With data rows 1 to 4 and row 2 current, 3
    // goes to 2 and 4 goes to 3; with the last row current the loop does not run.
    for (int q = r; q + 1 < griglia->rowCount(); ++q)
      for (int c = 0; c < griglia->columnCount(); ++c)
        griglia->ImpostaCella(c, q, griglia->Cella(c, q + 1));
    // After the shift the last row still holds its old text, which would then appear twice; it is
    // blanked, and the number of rows stays as it was.
    for (int c = 0; c < griglia->columnCount(); ++c)
      griglia->ImpostaCella(c, griglia->rowCount() - 1, QString());
  });
  connect(larghezze, &QPushButton::clicked, griglia, [griglia] { griglia->resizeColumnsToContents(); });
  return griglia;
}

// The order in which the pages are added counts: with "Dati" at 0 they become "Errori" 1, "Xml" 2,
// "Testo" 3, "Parametri" 4 and "Altri Dati" 5. PreparaFinestraDocXml opens page 2 by number when
// the data page is hidden.
void TFormDocXml::CreaPagineAltre() {
  {
    auto* p = CreaControllo<QWidget>(PageControl1, "TabSheet2_Err");
    PageControl1->addTab(p, QStringLiteral("Errori"));
    Memo_Err = CreaControllo<QPlainTextEdit>(p, "Memo_Err");
    Memo_Err->setReadOnly(true);
    platform::LayoutFinestra(
        p, {CreaControllo<QLabel>(p, "Label_Err",
                                  QStringLiteral("Errori rilevati durante la creazione del formato elettronico del documento")),
            Memo_Err,
            platform::LayoutRiga({CreaControllo<QPushButton>(p, "Button3", QStringLiteral("Visualizza Specifiche Tecniche")),
                                  CreaControllo<QPushButton>(p, "Button4", QStringLiteral("Stampa")),
                                  CreaControllo<QPushButton>(p, "Button_Mitt", QStringLiteral("Visualizza Dati Mittente")),
                                  platform::Elastico{}})});
  }
  {
    auto* p = CreaControllo<QWidget>(PageControl1, "TabSheet3_Xml");
    PageControl1->addTab(p, QStringLiteral("Xml"));
    JvTreeView1 = CreaControllo<QTreeWidget>(p, "JvTreeView1");
    JvTreeView1->setHeaderHidden(true);
    // More than a display: PercorsoMostrato reads the path from here, and an empty text stands for
    // "no file" in the rules that show preview, copy, sending and creation.
    auto* percorso = CreaControllo<QLineEdit>(p, "Edit_nfXml1");
    percorso->setReadOnly(true);
    percorso->setToolTip(QStringLiteral("File Xml del documento"));
    platform::LayoutFinestra(
        p, {CreaControllo<QLabel>(p, "Label_Xml"), JvTreeView1,
            platform::LayoutRiga({CreaControllo<QCheckBox>(p, "CheckBox5", QStringLiteral("Espandi")), percorso,
                                  CreaControllo<QPushButton>(p, "Button_copy", QStringLiteral("Copia percorso file Xml"))})});
  }
  {
    auto* p = CreaControllo<QWidget>(PageControl1, "TabSheet5_Txt");
    PageControl1->addTab(p, QStringLiteral("Testo"));
    // Can be edited, unlike the error list, because Button_SavXmlClick writes its text back over
    // the XML file.
    Memo1 = CreaControllo<QPlainTextEdit>(p, "Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* spin = CreaControllo<QSpinBox>(p, "SpinEdit1");
    // Line numbers count from 1; 0 is allowed as the value that shows no line.
    spin->setRange(0, 1000000);
    auto* gruppo = CreaControllo<QGroupBox>(p, "GroupBox_Riga", QStringLiteral(" Visualizza la riga ... "));
    platform::LayoutFinestra(gruppo, {platform::LayoutRiga({spin, CreaControllo<QLabel>(gruppo, "Label2")})});
    platform::LayoutFinestra(
        p, {CreaControllo<QLabel>(p, "Label_Txt", QStringLiteral("Documento generato in formato Testo")), Memo1,
            platform::LayoutRiga({CreaControllo<QPushButton>(p, "Button5", QStringLiteral("Specifiche Tecniche")),
                                  CreaControllo<QPushButton>(p, "Button6", QStringLiteral("Stampa ")), gruppo,
                                  CreaControllo<QPushButton>(p, "Button_SavXml", QStringLiteral("Salva XML"))})});
  }
  {
    auto* p = CreaControllo<QWidget>(PageControl1, "TabSheet6_Parm");
    auto* interno = new QWidget;
    auto* v = new QVBoxLayout(interno);
    auto* enasarco = CreaControllo<QGroupBox>(interno, "GroupBox_Enasarco",
                                              QStringLiteral(" Riportare il contributo \"Enasarco\" ... "));
    auto* ve = new QVBoxLayout(enasarco);
    for (const OpzioneFE& o : Opzioni) {
      // These two exist already on the data page. A second control with the same name would make
      // the lookup by name ambiguous.
      if (QLatin1String(o.nome) == QLatin1String("CheckBox1_Parm") ||
          QLatin1String(o.nome) == QLatin1String("CheckBox_AltriDoc"))
        continue;
      // The prefix "CheckBox_En" sends an option into the Enasarco group, so the name of a new
      // option also decides where it appears.
      const bool en = QByteArray(o.nome).startsWith("CheckBox_En");
      auto* box = CreaControllo<QCheckBox>(en ? enasarco : interno, o.nome, QString::fromUtf8(o.testo));
      (en ? ve : v)->addWidget(box);
    }
    ve->addLayout(platform::LayoutRiga({new QLabel(QStringLiteral("Causale"), enasarco),
                                        CreaControllo<QLineEdit>(enasarco, "Ed_EnCausale")}));
    // Added after the loop, so the group stands below the single options and above the radio
    // groups.
    v->addWidget(enasarco);
    // CaricaOpzioniDocXml passes the number of entries, 3 here, to PosizioneRadio; an entry added
    // here needs that number changed too.
    v->addWidget(new platform::GruppoRadio(
        interno, "RadioGroup_Antpr", QStringLiteral(" Tipo di Anteprima dopo la creazione del file xml "),
        {QStringLiteral("Formato Ministeriale"), QStringLiteral("Formato Tabellare"),
         QStringLiteral("Nessuna anteprima")}));
    // The last entry, position 3, means no link: AggiornaFileXmlDocXml then hides the "Controlla"
    // button. The count of 4 is repeated where the stored value is turned into a position.
    v->addWidget(new platform::GruppoRadio(
        interno, "RadioGroup_Link", QStringLiteral(" Link per il Controllo Fattura "),
        {QStringLiteral("Login Agenzia delle Entrate"), QStringLiteral("Controllo Fattura Elettronica"),
         QStringLiteral("Strumenti"), QStringLiteral("Nessuno")}));
    // The position is the mode itself in AggiornaTastiInvioXml: 0 automatic, 1 certified mail, 2
    // signature, 3 neither. It is stored without the shift of 3 that the two groups above have.
    v->addWidget(new platform::GruppoRadio(
        interno, "RadioGroup_pec", QStringLiteral(" Visualizzazione tasti \"Invio pec\" e \"Firma\" "),
        {QStringLiteral("Automatica"), QStringLiteral("solo \"Invio pec\""),
         QStringLiteral("solo \"Firma digitale\""), QStringLiteral("Non visualizzare")}));
    v->addStretch(1);
    auto* area = new QScrollArea(p);
    area->setWidgetResizable(true);
    area->setWidget(interno);
    platform::LayoutFinestra(p, {area});
    PageControl1->addTab(p, QStringLiteral("Parametri"));
  }
  {
    auto* p = CreaControllo<QWidget>(PageControl1, "TabSheet7_SdI");
    PageControl1->addTab(p, QStringLiteral("Altri Dati"));
    // The record keeps the position in this list. The box can be changed when the document is
    // editable and "Consenti Modifica" is ticked.
    auto* stato = CreaControllo<QComboBox>(p, "ComboBox_StatoFE");
    stato->addItems(VociStatoFE());
    auto* gruppo = CreaControllo<QGroupBox>(p, "GroupBox_SdI",
                                            QStringLiteral(" Dati scaricati dal Sistema di Interscambio "));
    auto* f = new QFormLayout(gruppo);
    for (const CampoTestoFE& c : CampiTesto) {
      // The counterpart of the test in CreaPaginaDati: each text field is built on exactly one of
      // the two pages.
      if (QLatin1String(c.blocco) != QLatin1String("GroupBox_SdI")) continue;
      f->addRow(new QLabel(QString::fromUtf8(c.etichetta), gruppo), CreaControllo<QLineEdit>(gruppo, c.nome));
    }
    f->addRow(platform::LayoutRiga(
        {CreaControllo<QCheckBox>(gruppo, "CheckBox_ModSdi", QStringLiteral("Consenti Modifica")),
         CreaControllo<QPushButton>(gruppo, "SpeedButton_AzzSdI", QStringLiteral("Azzera")), platform::Elastico{}}));
    // A container that lets the file name and its "Salva" box share one cell of the form; its
    // margins are removed so that it lines up with the row above.
    auto* nome = new QWidget(p);
    platform::LayoutFinestra(nome, {platform::LayoutRiga({CreaControllo<QLineEdit>(nome, "Edit_NfXml3"),
                                                          CreaControllo<QCheckBox>(nome, "CheckBox_SavNfXml", QStringLiteral("Salva"))})});
    nome->layout()->setContentsMargins(0, 0, 0, 0);
    platform::LayoutFinestra(
        p, {platform::LayoutModulo(
                {{CreaControllo<QLabel>(p, "Label_StatoFE", QStringLiteral("Stato del documento")), stato},
                 {new QLabel(QStringLiteral("Nome del file XML"), p), nome}}),
            CreaControllo<QCheckBox>(p, "CheckBox_BlocXml",
                                     QStringLiteral("Fattura incompleta (Bloccare la creazione del file XML)")),
            gruppo, CreaControllo<QLabel>(p, "Label_Date"), platform::Elastico{}});
  }
}

// Creates the row of commands and the dialog's main layout. Which buttons are visible is settled
// later by the refresh methods.
void TFormDocXml::CreaBarra() {
  auto* barra = CreaControllo<QWidget>(this, "Panel1");
  struct P {
    const char* nome;
    const char* testo;
    const char* suggerimento;
  };
  // The order here is the order on the bar. BitBtn1_CreaXml and BitBtn1_BlocXml are neighbours
  // because one takes the place of the other when the invoice is marked incomplete.
  const P pulsanti[] = {
      {"BitBtn1_CreaXml", "Crea &XML", "Crea il documento in formato Elettronico nella cartella di scambio"},
      {"BitBtn1_BlocXml", "Bloccata",
       "La creazione dell'XML è bloccata dal parametro presente nella scheda in alto a destra \"Altri Dati\""},
      {"Button_AllPdf", "PDF", "Crea e allega al documento elettronico la Copia di Cortesia in pdf del documento"},
      {"Button_contr1", "Controlla", "Controllo della Fattura Elettronica sul sito dell'Agenzia delle Entrate"},
      {"BitBtn_St", "Stampa", "Consente di salvare e stampare i dati del documento"},
      {"Button_pec", "Invio -> pec", "Consente di inviare tramite posta certificata il documento contenuto nella riga attiva"},
      {"Button_Firma", "Firma digitale", "Consente di effettuare la Firma digitale e l‘invio tramite pec del documento firmato"},
      {"Button_Dett", "&Dettaglio", "Passa alla finestra con il dettaglio del documento"},
      {"Button_StXml", "Anteprima", "Visualizza e consente la stampa del documento in formato elettronico (Xml)"},
      {"Button_copy2", "Copia xml", "Copia il percorso del file XML negli appunti"},
      {"Button_Salva", "Salva doc.", "Salva i dati del documento"},
      {"Button_ApriCart", "Cartella", "Apre la cartella di scambio contenente i file in Xml"},
      {"BitBtn2", "Chiudi", ""},
  };
  // Two rows, so that the bar fits the smallest screen.
  auto* griglia = new QGridLayout(barra);
  griglia->setContentsMargins(4, 4, 4, 4);
  int i = 0;
  for (const P& p : pulsanti) {
    auto* b = CreaControllo<QPushButton>(barra, p.nome, QString::fromUtf8(p.testo));
    // An empty hint is skipped; the close button is the one that has none.
    if (*p.suggerimento) b->setToolTip(QString::fromUtf8(p.suggerimento));
    // Seven buttons to a row. The first seven fill row 0; Button_Dett, with i equal to 7, starts
    // row 1, and the thirteen buttons thus take two rows.
    griglia->addWidget(b, i / 7, i % 7);
    ++i;
  }
  // Becomes the dialog's own layout because the dialog is its parent. The stretch of 1 gives spare
  // height to the pages and leaves the bar at its natural size.
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(PageControl1, 1);
  v->addWidget(barra);
}

// Menu entries repeat the commands of the bar and add some that have no button, such as unlocking
// and archiving. They call the same methods, so a rule put in a method holds for both ways in.
void TFormDocXml::CreaMenu() {
  auto* menu = new QMenuBar(this);
  menu->setObjectName(QStringLiteral("MainMenu1"));
  // Needs the layout made by CreaBarra; called earlier, layout() would be null.
  layout()->setMenuBar(menu);
  // The last parameter is generic so that lambdas with and without a captured window can both be
  // passed.
  auto voce = [&](QMenu* m, const char* nome, const QString& testo, const QKeySequence& tasto,
                  auto funzione) {
    QAction* a = m->addAction(testo);
    // The name lets the refresh methods find the action and hide or disable it along with its
    // button.
    a->setObjectName(QLatin1String(nome));
    if (!tasto.isEmpty()) a->setShortcut(tasto);
    // The dialog is the context object, so the connection ends when the dialog is destroyed.
    connect(a, &QAction::triggered, this, funzione);
    return a;
  };
  QMenu* file = menu->addMenu(QStringLiteral("File"));
  // Action 10 asks the caller to save; "Salva e Stampa" below closes with 30 in the same way.
  voce(file, "Salva1", QStringLiteral("Salva"), QKeySequence(QStringLiteral("Ctrl+S")), [this] { ChiudiDocXml(10); });
  voce(file, "SalvaeStampa1", QStringLiteral("Salva e Stampa"), QKeySequence(Qt::Key_F6), [this] { ChiudiDocXml(30); });
  voce(file, "Inviotramitepec1", QStringLiteral("Invio tramite pec"), QKeySequence(Qt::Key_F7), [this] { Button_pecClick(); });
  voce(file, "AnnullaedEsci1", QStringLiteral("Chiudi ed Esci"), QKeySequence(), [this] { BitBtn2Click(); });
  QMenu* modifica = menu->addMenu(QStringLiteral("Modifica"));
  voce(modifica, "Sblocca1", QStringLiteral("Sblocca"), QKeySequence(QStringLiteral("Ctrl+B")), [this] { SbloccaClick(); });
  voce(modifica, "CreaeallegaPDF1", QStringLiteral("Crea e allega PDF"), QKeySequence(Qt::Key_F4), [this] { Button_AllPdfClick(); });
  voce(modifica, "CreafileXML1", QStringLiteral("Crea file XML"), QKeySequence(Qt::Key_F5), [this] { BitBtn1_CreaXmlClick(); });
  voce(modifica, "CaricaAllegato1", QStringLiteral("Carica Allegato"), QKeySequence(), [this] { Button_25_SelClick(); });
  voce(modifica, "AggiornaPagamenti1", QStringLiteral("Aggiorna Pagamenti"), QKeySequence(QStringLiteral("Ctrl+P")), [this] { AggiornaPagamentiClick(); });
  voce(modifica, "AggiornadatiCliente1", QStringLiteral("Aggiorna dati Cliente"), QKeySequence(Qt::Key_F8), [this] { Button_AggCliClick(); });
  voce(modifica, "RiportaDestMerce1", QStringLiteral("Riporta Dest. Merce"), QKeySequence(QStringLiteral("Ctrl+D")), [this] { RiportaDestClick(); });
  voce(modifica, "Assegnanomefilexml1", QStringLiteral("Assegna nome file xml"), QKeySequence(), [this] { AssegnaNomeClick(); });
  QMenu* visualizza = menu->addMenu(QStringLiteral("Visualizza"));
  voce(visualizza, "Anteprima1", QStringLiteral("Anteprima"), QKeySequence(Qt::Key_F9), [this] { Button_StXmlClick(); });
  voce(visualizza, "Allegato1", QStringLiteral("Allegato"), QKeySequence(Qt::Key_F10), [this] { Button_25_VisClick(); });
  voce(visualizza, "Cartella1", QStringLiteral("Cartella"), QKeySequence(), [] {
    platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(CartellaFattureElettroniche()));
  });
  QMenu* utilita = menu->addMenu(QStringLiteral("Utilità"));
  voce(utilita, "Firmadigitale1", QStringLiteral("Firma digitale"), QKeySequence(QStringLiteral("Ctrl+F")), [this] { Button_FirmaClick(); });
  voce(utilita, "EsportaAllegato1", QStringLiteral("Esporta Allegato"), QKeySequence(QStringLiteral("Shift+F10")), [this] { Button_25_ExpClick(); });
  voce(utilita, "Copiapercorso1", QStringLiteral("Copia percorso"), QKeySequence(Qt::Key_F2), [this] { Button_copy2Click(); });
  voce(utilita, "EffettuaArchiviazione1", QStringLiteral("Effettua Archiviazione"), QKeySequence(), [this] { ArchiviazioneClick(); });
}

// Connects the controls to the methods, once for the life of the window. Handlers that can also be
// started by a value set in code test caricamento_ first.
void TFormDocXml::CollegaEventi() {
  // A button that is not found is skipped silently, so a misspelled name here shows up as a button
  // that does nothing.
  auto clic = [this](const char* nome, void (TFormDocXml::*slot)()) {
    if (auto* b = C<QPushButton>(nome)) connect(b, &QPushButton::clicked, this, slot);
  };
  clic("BitBtn1_CreaXml", &TFormDocXml::BitBtn1_CreaXmlClick);
  // The "Bloccata" button starts the same command as the one it replaces; AggiornaVistaDocXml
  // likewise keeps the menu entry visible for both.
  clic("BitBtn1_BlocXml", &TFormDocXml::BitBtn1_CreaXmlClick);
  clic("Button_Salva", &TFormDocXml::Button_SalvaClick);
  clic("BitBtn_St", &TFormDocXml::BitBtn_StClick);
  clic("Button_Dett", &TFormDocXml::Button_DettClick);
  clic("BitBtn2", &TFormDocXml::BitBtn2Click);
  clic("Button_Firma", &TFormDocXml::Button_FirmaClick);
  clic("Button_pec", &TFormDocXml::Button_pecClick);
  clic("Button_copy2", &TFormDocXml::Button_copy2Click);
  // One is on the "Xml" page and the other on the bar; both copy the path.
  clic("Button_copy", &TFormDocXml::Button_copy2Click);
  clic("Button_StXml", &TFormDocXml::Button_StXmlClick);
  clic("Button_AllPdf", &TFormDocXml::Button_AllPdfClick);
  clic("Button_AggCli", &TFormDocXml::Button_AggCliClick);
  clic("Button_IndPA", &TFormDocXml::Button_IndPAClick);
  clic("SpeedButton_PrFile", &TFormDocXml::SpeedButton_PrFileClick);
  clic("SpeedButton_Ninv", &TFormDocXml::SpeedButton_NinvClick);
  clic("BitBtn_Parm_Sav", &TFormDocXml::BitBtn_Parm_SavClick);
  clic("BitBtn_Parm_Del", &TFormDocXml::BitBtn_Parm_DelClick);
  clic("Button_SavXml", &TFormDocXml::Button_SavXmlClick);
  clic("Button_CausaleDest", &TFormDocXml::RiportaDestClick);
  clic("Button_CausaleDtAgg", &TFormDocXml::ScegliDatoAggiuntivoCausale);
  clic("SpeedButton_AzzSdI", &TFormDocXml::SpeedButton_AzzSdIClick);
  clic("Button_25_Sel", &TFormDocXml::Button_25_SelClick);
  clic("Button_25_Vis", &TFormDocXml::Button_25_VisClick);
  clic("Button_25_Exp", &TFormDocXml::Button_25_ExpClick);
  clic("Button_242c", &TFormDocXml::AggiornaPagamentiClick);
  // Rebuilds the orders grid from the descriptions of the document's rows. The controls are read
  // first, because the load afterwards would otherwise bring back older values in all the other
  // fields.
  connect(C<QPushButton>("Button_212c"), &QPushButton::clicked, this, [this] {
    LeggiDatiFinestra();
    QStringList descrizioni;
    // The order of the rows is kept, one text for each row, blank ones included, so that a
    // position in this list is the position of the row in the document.
    for (const ARTC& r : Doc().Righe) descrizioni << r.REC.DSCR;
    CompilaOrdiniDaRighe(descrizioni, Dati());
    CaricaDatiFinestra();
    AggiornaVistaDocXml(false);
  });
  // Rebuilds the delivery-note data from the rows. The record is read before and loaded after, as
  // for the orders.
  connect(C<QPushButton>("Button_218c"), &QPushButton::clicked, this, [this] {
    LeggiDatiFinestra();
    // Receives the document's own rows, not a copy. The option on detail lines is taken from its
    // box, since the global may still hold the value from before the last click.
    PreparaRigheXml(Doc().Righe, Dati(),
                    {RigheNonValorizzateFE, RigheNonValorizzateDopo, EliminaRigaRifDdtFE,
                     C<QCheckBox>("CheckBox_LineeDdt")->isChecked()});
    // Tells the rest of the program that the rows went through this preparation, which can change
    // them.
    RigheModificateDaXml = true;
    CaricaDatiFinestra();
    C<platform::Griglia>("StringGrid_218")->resizeColumnsToContents();
  });
  connect(C<QPushButton>("Button_contr1"), &QPushButton::clicked, this, [this] {
    auto* b = C<QPushButton>("Button_contr1");
    // Disabled while the question and the opening of the link are under way, so that a second
    // click does not start them again.
    b->setEnabled(false);
    // VerificaModificaDopoXmlDocXml looks at the global and not at the box, so the current tick
    // must be copied before the call.
    XmlControlloModificaOk = C<QCheckBox>("CheckBox_DtMod")->isChecked();
    // No selection, -1, counts as the first entry. The stored value is the position plus 3: the
    // second entry gives 1 + 3 = 4, which PosizioneRadio turns back into 1.
    XmlLinkControllo = std::max(0, C<platform::GruppoRadio>("RadioGroup_Link")->ItemIndex()) + 3;
    if (VerificaModificaDopoXmlDocXml(PercorsoMostrato())) {
      // The path is put on the clipboard before the site opens, ready to be pasted where the file
      // is asked for.
      QGuiApplication::clipboard()->setText(PercorsoMostrato());
      ApriLinkControllo();
    }
    // Not simply enabled again: an invoice marked incomplete keeps the button disabled, the rule
    // AggiornaVistaDocXml applies.
    b->setEnabled(!C<QCheckBox>("CheckBox_BlocXml")->isChecked());
  });
  if (auto* b = C<QPushButton>("Button_ApriCart"))
    connect(b, &QPushButton::clicked, this,
            [] { platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(CartellaFattureElettroniche())); });
  // Every switch, the customer kind and the options that change what is shown refresh the
  // window.
  auto aggiorna = [this] {
    // During a load the boxes change one after the other. Reading the controls at that moment
    // would copy the ones not yet filled, still with the previous document's values, over the
    // record.
    if (caricamento_) return;
    // The refresh takes most of its decisions from the record, so the record must have the new
    // tick before it runs.
    LeggiDatiFinestra();
    AggiornaVistaDocXml(false);
  };
  // Includes CheckBox_Parm, which has no member in the record; for it the refresh opens or closes
  // the block and nothing is stored.
  for (const BloccoFE& b : Blocchi)
    if (auto* c = C<QCheckBox>(b.interruttore)) connect(c, &QCheckBox::toggled, this, aggiorna);
  for (const char* n : {"CheckBox_AltriDoc", "CheckBox_BolVirt", "CheckBox_BlocXml", "CheckBox_EnRitAc",
                        "CheckBox_VisPec", "CheckBox_FisV", "CheckBox_15Fis", "CheckBox_Autofat",
                        "CheckBox_CodArt5", "CheckBox_2110", "CheckBox_2111", "CheckBox_ModSdi"})
    if (auto* c = C<QCheckBox>(n)) connect(c, &QCheckBox::toggled, this, aggiorna);
  // Turning one button on turns the other off and both report it, so the refresh runs twice for
  // one choice, with the same outcome.
  for (const char* n : {"RadioButton_UPA6", "RadioButton_Prv6"})
    if (auto* c = C<QRadioButton>(n)) connect(c, &QRadioButton::toggled, this, aggiorna);
  for (const char* n : {"RadioGroup_16", "RadioGroup_pec"})
    if (auto* g = C<platform::GruppoRadio>(n)) connect(g, &platform::GruppoRadio::Cliccato, this, aggiorna);
  // textEdited comes from typing and not from setText, so a load does not start it. Code that sets
  // this field has to refresh the window itself, as Button_IndPAClick does.
  if (auto* e = C<QLineEdit>("Ed_CodUf1")) connect(e, &QLineEdit::textEdited, this, aggiorna);
  // Leaving the stamp amount or the weights recomputes the virtual stamp duty.
  for (const char* n : {"Ed_21162", "Ed_2197", "Ed_2198"})
    connect(C<QLineEdit>(n), &QLineEdit::editingFinished, this, [this] {
      if (caricamento_) return;
      LeggiDatiFinestra();
      // The window is loaded again just when the duty changed something. Otherwise leaving the
      // field has no further effect.
      if (AggiornaBolloVirtuale(Doc(), Dati())) {
        CaricaDatiFinestra();
        AggiornaVistaDocXml(false);
      }
    });
  // Changes the label alone, from the box and the header, so it needs no guard during a load.
  if (auto* c = C<QCheckBox>("CheckBox_Fis6"))
    connect(c, &QCheckBox::toggled, this, [this] { MostraNomeCliente(); });
  if (auto* c = C<QCheckBox>("CheckBox5"))
    connect(c, &QCheckBox::toggled, this, [this](bool on) { on ? JvTreeView1->expandAll() : JvTreeView1->collapseAll(); });
  if (auto* s = C<QSpinBox>("SpinEdit1"))
    connect(s, &QSpinBox::valueChanged, this, [this] { MostraRigaTesto(); });
  if (auto* s = C<QSpinBox>("SpinEdit_Inv"))
    connect(s, &QSpinBox::valueChanged, this, [this] {
      // Loading the record sets this value too; without the test the load would replace the
      // progressive stored in the record with a computed one.
      if (!caricamento_) SpeedButton_PrFileClick();
    });
  if (auto* cb = C<QComboBox>("Cb_CondPag6"))
    connect(cb, &QComboBox::currentIndexChanged, this, [this] {
      // The method must be applied to the payment rows when a person chooses it, not when a
      // document is being shown; preparata_ also covers the time before the first preparation has
      // ended.
      if (!preparata_ || caricamento_) return;
      LeggiDatiFinestra();
      // Without a current row, or on the titles, the first data row is meant.
      const int riga = std::max(1, C<platform::Griglia>("StringGrid_242")->currentRow());
      ApplicaModalitaPagamento(Dati(), riga, C<QCheckBox>("CheckBox_Riporta")->isChecked(),
                               BancaPagamentoFEDefault);
      // Sets this same list again, and the handler does not start anew because the load holds
      // caricamento_ true.
      CaricaDatiFinestra();
    });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    // The dates need the file's time from the disk, so they are looked up when the page is opened
    // and not at each refresh.
    if (PageControl1->currentWidget() == C<QWidget>("TabSheet7_SdI")) MostraDateXml();
  });
}

// Keeps two pointers and takes no ownership: both objects must live as long as the window works on
// them. It shows nothing by itself; PreparaFinestraDocXml has to follow.
void TFormDocXml::ImpostaDocumento(Documento& doc, DatiFatturaElettronica& dati) {
  doc_ = &doc;
  dati_ = &dati;
}

Documento& TFormDocXml::Doc() const {
  // Ends the program, as qFatal does. A command run without a document would otherwise write
  // through a null pointer.
  if (doc_ == nullptr) qFatal("TFormDocXml: nessun documento");
  return *doc_;
}

// Returns a reference that can be changed even from a const method, because the record belongs to
// the caller and not to the window.
DatiFatturaElettronica& TFormDocXml::Dati() const {
  if (dati_ == nullptr) qFatal("TFormDocXml: nessun dato della fattura elettronica");
  return *dati_;
}

bool TFormDocXml::Modificabile() const {
  // The lock is a global mark of the document in hand, not a state of this window, so it can
  // change after a service call such as Sblocca and has to be asked again.
  return DocModificabileOk;
}
bool TFormDocXml::Semplificata() const {
  return Doc().Testata.REC.FE_SemplificataOk;
}

// --- The record and the controls.

void TFormDocXml::CaricaDatiFinestra() {
  // The earlier value is put back at the end instead of false. PreparaFinestraDocXml calls this
  // with the mark already set, and clearing it here would let the handlers loose halfway through
  // the preparation.
  const bool prima = caricamento_;
  caricamento_ = true;
  const DatiFatturaElettronica& d = Dati();
  {
    // The list shown is the one the format is checked against, the ordinary one while the
    // list was never filled (on an empty list a simplified invoice got no list at all, and its
    // type was read back as none); it is filled again only when the format changes, not twice
    // for each document of a batch.
    auto* tipo = C<QComboBox>("Cb_TipDoc4");
    // The texts now shown are collected to be compared with the list that the format requires;
    // voci is the working copy and mostrate keeps what was there.
    QStringList voci;
    for (int i = 0; i < tipo->count(); ++i) voci << tipo->itemText(i);
    const QStringList mostrate = voci;
    if (voci.isEmpty()) voci = VociTipoDocumentoOrdinariaRicostruita();
    // A copy, so that ImpostaTipiDocumento can work on it while the record is left as it is.
    int sel = d.Cb_TipDoc4;
    ImpostaTipiDocumento(!Semplificata(), voci, sel);
    // Compared with what is on the screen and not with the starting list: when the box was empty
    // the ordinary entries must be added even if the format did not change them.
    if (voci != mostrate) {
      tipo->clear();
      tipo->addItems(voci);
    }
    // After the list, because clearing the entries also drops the selection.
    tipo->setCurrentIndex(sel);
  }
  // PoniTesto leaves equal texts untouched; the boxes and lists below ignore an equal value by
  // themselves, as Qt emits no change for it.
  for (const CampoTestoFE& c : CampiTesto) PoniTesto(C<QLineEdit>(c.nome), d.*(c.campo));
  for (const CasellaFE& c : Caselle) C<QCheckBox>(c.nome)->setChecked(d.*(c.campo));
  for (const ListaFEControllo& l : Liste) C<QComboBox>(l.nome)->setCurrentIndex(d.*(l.campo));
  for (const auto& [nome, testo] :
       {std::pair{"Cbt_Divisa4", &d.Cbt_Divisa4}, std::pair{"Cbt_TipCod5", &d.Cbt_TipCod5}}) {
    auto* lista = C<QComboBox>(nome);
    if (lista->currentText() != *testo) lista->setCurrentText(*testo);
  }
  C<QRadioButton>("RadioButton_UPA6")->setChecked(d.RadioButton_UPA6);
  // Derived from the other button's member, so the two cannot be shown both on or both off,
  // whatever the record's second member holds.
  C<QRadioButton>("RadioButton_Prv6")->setChecked(!d.RadioButton_UPA6);
  C<platform::GruppoRadio>("RadioGroup_16")->ImpostaItemIndex(d.RadioGroup_16);
  // A record never numbered holds 0 or less, which the control does not accept; it is shown as 1,
  // and the next read stores that 1.
  C<QSpinBox>("SpinEdit_Inv")->setValue(std::max(1, d.SpinEdit_Inv));
  C<QCheckBox>("CheckBox_BlocXml")->setChecked(d.CheckBox_BlocXml);
  C<QComboBox>("ComboBox_StatoFE")->setCurrentIndex(d.ComboBox_StatoFE);
  for (const GrigliaFEControllo& gr : Griglie) {
    const GrigliaFE& g = d.*(gr.campo);
    auto* griglia = C<platform::Griglia>(gr.nome);
    // A grid that shows these rows already is not filled again (each filling lays the grid
    // and its headers out again).
    if (GrigliaMostraRecord(*griglia, g)) continue;
    // Rows for the titles and for the record, with the grid's minimum respected: no data and a
    // minimum of 4 give 5 rows, of which 4 are blank lines to type in.
    griglia->setRowCount(std::max(g.NumeroRighe(), g.righeMinime) + 1);
    // Blanks the cells before filling, otherwise rows beyond the new record's last would still
    // show the previous document.
    griglia->Modello().Svuota(1, 0);
    for (int r = 1; r <= g.NumeroRighe(); ++r)
      for (int c = 1; c <= g.colonne; ++c) griglia->ImpostaCella(c - 1, r, g.Cella(c, r));
  }
  // The caption counts the rows used, so it follows each load; typing in the grid does not update
  // it until then.
  C<QCheckBox>("CheckBox_218")->setText(TestoTitoloDdT(d));
  caricamento_ = prima;
}

// Overwrites the record with all that the controls hold, including hidden ones. It must therefore
// run on a window already loaded for this document, and before any change made to the record
// directly, which it would undo.
void TFormDocXml::LeggiDatiFinestra() {
  DatiFatturaElettronica& d = Dati();
  for (const CampoTestoFE& c : CampiTesto) d.*(c.campo) = C<QLineEdit>(c.nome)->text();
  for (const CasellaFE& c : Caselle) d.*(c.campo) = C<QCheckBox>(c.nome)->isChecked();
  for (const ListaFEControllo& l : Liste) d.*(l.campo) = C<QComboBox>(l.nome)->currentIndex();
  d.Cb_TipDoc4 = C<QComboBox>("Cb_TipDoc4")->currentIndex();
  d.Cbt_Divisa4 = C<QComboBox>("Cbt_Divisa4")->currentText();
  d.Cbt_TipCod5 = C<QComboBox>("Cbt_TipCod5")->currentText();
  d.RadioButton_UPA6 = C<QRadioButton>("RadioButton_UPA6")->isChecked();
  // Not read from its control but derived, so that exactly one of the two members is true.
  d.RadioButton_Prv6 = !d.RadioButton_UPA6;
  // A group without a choice returns -1, stored as the first entry.
  d.RadioGroup_16 = std::max(0, C<platform::GruppoRadio>("RadioGroup_16")->ItemIndex());
  d.SpinEdit_Inv = C<QSpinBox>("SpinEdit_Inv")->value();
  d.CheckBox_BlocXml = C<QCheckBox>("CheckBox_BlocXml")->isChecked();
  d.ComboBox_StatoFE = C<QComboBox>("ComboBox_StatoFE")->currentIndex();
  for (const GrigliaFEControllo& gr : Griglie) {
    GrigliaFE& g = d.*(gr.campo);
    auto* griglia = C<platform::Griglia>(gr.nome);
    // Comes before the cells are read, so that a cell still being edited is closed and its text
    // taken too.
    griglia->ConcludiModifica();
    // The grid is copied whole, so the old rows go first; a row deleted in the control would
    // otherwise survive in the record.
    g.Svuota();
    // Row 0, the titles, is not data. Rows beyond the record's limit are not read, however many
    // the "+" button added.
    for (int r = 1; r < griglia->rowCount() && r <= MassimoRigheGrigliaFE; ++r)
      for (int c = 1; c <= g.colonne; ++c) {
        const QString v = griglia->Cella(c - 1, r);
        // A blank cell is written only into a row the record already counts, so the blank lines at
        // the foot of the grid do not become rows. In a row that starts with a blank cell, that
        // cell is skipped and the first filled one brings the row into the record.
        if (!v.isEmpty() || r <= g.NumeroRighe()) g.ImpostaCella(c, r, v);
      }
  }
}

void TFormDocXml::CaricaOpzioniDocXml() {
  // Goes through the global values, not the record: the options belong to the user and stay the
  // same from one document to the next.
  for (const OpzioneFE& o : Opzioni)
    if (auto* c = C<QCheckBox>(o.nome)) c->setChecked(*o.valore);
  C<QLineEdit>("Ed_EnCausale")->setText(XmlEnasarcoCausale);
  // The counts 3 and 4 are the numbers of entries given to the two groups in CreaPagineAltre.
  C<platform::GruppoRadio>("RadioGroup_Antpr")->ImpostaItemIndex(PosizioneRadio(XmlTipoAnteprima, 3));
  C<platform::GruppoRadio>("RadioGroup_Link")->ImpostaItemIndex(PosizioneRadio(XmlLinkControllo, 4));
  // Stored without the shift, hence a plain range test: a value outside 0 to 3 becomes 0,
  // automatic.
  C<platform::GruppoRadio>("RadioGroup_pec")->ImpostaItemIndex(XmlTastiPec >= 0 && XmlTastiPec < 4 ? XmlTastiPec : 0);
}

void TFormDocXml::SalvaOpzioniDocXml() {
  for (const OpzioneFE& o : Opzioni)
    if (auto* c = C<QCheckBox>(o.nome)) *o.valore = c->isChecked();
  XmlEnasarcoCausale = C<QLineEdit>("Ed_EnCausale")->text();
  // Written as the position plus 3, so that PosizioneRadio gives the same position back: the third
  // entry is stored as 5 and read as 2.
  XmlTipoAnteprima = std::max(0, C<platform::GruppoRadio>("RadioGroup_Antpr")->ItemIndex()) + 3;
  XmlLinkControllo = std::max(0, C<platform::GruppoRadio>("RadioGroup_Link")->ItemIndex()) + 3;
  XmlTastiPec = std::max(0, C<platform::GruppoRadio>("RadioGroup_pec")->ItemIndex());
}

// Brings the window to a new document: options, record, saved errors, file text, stamp duty, tree
// and visibility, in that order. It can be called again for each document of a batch, so it resets
// what the previous one left.
void TFormDocXml::PreparaFinestraDocXml() {
  // Until the end of this method a change of the payment method is taken as part of the filling.
  preparata_ = false;
  // The controls are being filled: their change events leave the record alone.
  caricamento_ = true;
  // Only an opening from the document editor has something to go back to, so the detail, save and
  // print commands exist in mode 0 alone; the data page goes with them.
  const bool menuDati = ModoDocXml == 0;
  for (const char* n : {"Button_Dett", "Button_Salva", "BitBtn_St"}) C<QWidget>(n)->setVisible(menuDati);
  for (const char* n : {"Salva1", "SalvaeStampa1"}) C<QAction>(n)->setVisible(menuDati);
  // Page 0 is hidden, not removed, so the numbers of the other pages do not move.
  PageControl1->setTabVisible(0, menuDati);
  // The progressive and the sending number are hidden only when both settings are on, the portal
  // and file names with the year; with one of them off they are needed.
  const bool progressivo = !(InvioSdiPortaleOk && NomeXmlConAnnoOk);
  for (const char* n : {"Ed_ProgrFile1", "Label_Ed_ProgrFile1", "SpinEdit_Inv", "Label_Inv"})
    C<QWidget>(n)->setVisible(progressivo);
  C<QLabel>("Label_Pag")->setText(Doc().Testata.REC.RISPOSTE3[1]);
  // Before the lines that may tick "Altri ..." and before the refresh: the former would be
  // overwritten by the stored option, the latter depends on it.
  CaricaOpzioniDocXml();
  C<QCheckBox>("CheckBox2_Parm")->setChecked(false);
  const DatiFatturaElettronica& d = Dati();
  // A document that has a first reason or the virtual stamp opens the additional data whatever the
  // option says, so that existing data are not hidden from the person.
  if (!d.StringGrid_Causale.Cella(1, 1).isEmpty() || d.CheckBox_BolVirt)
    C<QCheckBox>("CheckBox_AltriDoc")->setChecked(true);
  CaricaDatiFinestra();
  // The caption is the key of the saved list: errors are shown again when the first line of the
  // file equals it. It includes the editable and changed states, so the whole caption has to match
  // and not just the title.
  ErroriDocXml = CaricaErroriXml(
      DidascaliaDocXml(TitoloDocumentoXml(Doc(), d), Modificabile(), DettaglioModificato));
  PoniTestoArea(Memo_Err, ErroriDocXml.join(QLatin1Char('\n')));
  TestoXmlDocXml.clear();
  // A document that names no file has none to show (its path is not looked for).
  if (!TestoVuoto(Doc().Testata.REC.nf_Xml)) {
    // The text stays empty when the file is missing or cannot be read; no message is given here,
    // CaricaAlberoXml being the one that reports a failed reading.
    QByteArray xml;
    const QString percorso = PercorsoFileXmlDoc(Doc(), Dati());
    if (platform::EsisteFile(percorso) &&
        platform::LeggiFileIntero(platform::TrovaPercorso(percorso), xml))
      TestoXmlDocXml = QString::fromUtf8(xml);
  }
  PoniTestoArea(Memo1, TestoXmlDocXml);
  // Released before the stamp duty is worked out; the reload that may follow sets the mark for its
  // own duration.
  caricamento_ = false;
  // Works on the document and the record, not on the controls, so they are loaded a second time,
  // but only when something changed. Coming before the refresh, its result is already in the
  // visibility rules.
  if (AggiornaBolloVirtuale(Doc(), Dati())) CaricaDatiFinestra();
  // Also puts the file's path into its field, which the refresh on the next line reads to decide
  // on the create command.
  CaricaAlberoXml();
  // False forces the refresh although the window is normally still hidden at this point.
  AggiornaVistaDocXml(false);
  C<QLineEdit>("Ed_NumInvio1")->setReadOnly(ComandiRiservatiOk);
  // Number 2 is the "Xml" page, used when the data page is hidden.
  PageControl1->setCurrentIndex(menuDati ? 0 : 2);
  preparata_ = true;
}

// Stores the record as it is, without reading the controls: the caller must come here after a
// command that has read them, as ChiudiDocXml and BitBtn2Click do.
void TFormDocXml::SalvaDatiDocXml() {
  const bool salvaNome = C<QCheckBox>("CheckBox_SavNfXml")->isChecked();
  // The prefix is needed because the member of the same name hides the free function; without it
  // the compiler would look at the member alone.
  qo::SalvaDatiDocXml(Doc(), Dati(), salvaNome, C<QLineEdit>("Edit_NfXml3")->text().trimmed());
  SalvaOpzioniDocXml();
}

void TFormDocXml::AllegaCopiaCortesia() {
  LeggiDatiFinestra();
  // False when nothing was attached, and then the window and the person are left undisturbed. The
  // controls were read just before, so an attachment row typed by hand is taken into account.
  if (AllegaCopiaCortesiaFE(Doc(), PercorsoPdfCortesia, Dati())) {
    CaricaDatiFinestra();
    C<platform::Griglia>("StringGrid_25")->resizeColumnsToContents();
    AggiornaVistaDocXml(false);
    MostraTesto(QStringLiteral("La Copia di cortesia in PDF è stata allegata"));
  }
}

// --- Refreshing.

void TFormDocXml::AggiornaVistaDocXml(bool soloSeMostrata) {
  // Lets a caller ask for a refresh that costs nothing while the window is hidden. The calls made
  // here pass false, because a preparation must settle the controls before they appear.
  if (soloSeMostrata && !isVisible()) return;
  const DatiFatturaElettronica& d = Dati();
  const Rec_TestFatt2v& t = Doc().Testata.REC;
  const bool s = Semplificata();
  // 0 stands for format version 1.0; the comparisons below use 0 and "greater than 0" to tell the
  // old format from the later ones.
  const int v = VersioneFatturaPa;
  const bool altri = C<QCheckBox>("CheckBox_AltriDoc")->isChecked();
  const bool modificabile = Modificabile();
  const bool prima = caricamento_;
  // Boxes are switched off below, and each would call the refresh again through its handler.
  caricamento_ = true;
  // The editing controls follow the document's lock.
  for (const GrigliaFEControllo& gr : Griglie) C<QWidget>(gr.nome)->setEnabled(modificabile);
  // The groups are searched once and remembered, as the panel gets no new ones after it is built.
  if (gruppiDati_.isEmpty()) gruppiDati_ = Panel5_Test->findChildren<QGroupBox*>();
  // Disabling a group disables what it contains, so fields, lists and buttons need no loop of
  // their own.
  for (QGroupBox* g : gruppiDati_) g->setEnabled(modificabile);
  // The optional blocks do not exist in the simplified format: their switches go off.
  for (const char* n : {"CheckBox_24", "CheckBox_218", "CheckBox_25", "CheckBox_216", "CheckBox_212",
                        "CheckBox_213", "CheckBox_214", "CheckBox_215", "CheckBox_217", "CheckBox_219",
                        "CheckBox_21912", "CheckBox_2191", "CheckBox_2110", "CheckBox_2111",
                        "CheckBox_151", "CheckBox_Dett"}) {
    C<QCheckBox>(n)->setVisible(!s);
    // Only the box changes at this point; the record takes the new value at the next
    // LeggiDatiFinestra.
    if (s) C<QCheckBox>(n)->setChecked(false);
  }
  for (const char* n : {"Ed_TitOnor6", "Label_Ed_TitOnor6", "Ed_NumEori6", "Label_Ed_NumEori6"})
    C<QWidget>(n)->setVisible(!s);
  C<QLabel>("Label6")->setText(s ? (t.NotaCreditoOk ? QStringLiteral("Nota Credito Semplificata")
                                                    : QStringLiteral("Fattura Semplificata"))
                                 : QStringLiteral("Tipo Documento"));
  // Amounts up to 0.000001 count as zero, so a remainder of floating-point arithmetic does not
  // open the fields. The absolute value lets negative totals count too.
  const bool ritenuta = !s && std::abs(t.TotaleRitAcc) > 0.000001;
  const bool cassa = !s && std::abs(t.TotaleContrb) > 0.000001;
  for (const char* n : {"Cb_TipRit4", "Cb_CasPag4"}) C<QWidget>(n)->setVisible(ritenuta);
  for (const char* n : {"Cb_TpCas4", "Cb_EsCas4", "Ed_RifAmm4", "Label_Ed_RifAmm4"}) C<QWidget>(n)->setVisible(cassa);
  // The block disappears whole when the document has neither withholding nor pension fund, instead
  // of leaving an empty frame.
  C<QWidget>("Panel_RitAcc")->setVisible(ritenuta || cassa);
  // The document block: its other data only with "Altri ...".
  C<QWidget>("Cbt_Divisa4")->setVisible(altri);
  C<QWidget>("Label_Divisa")->setVisible(altri);
  C<QWidget>("CheckBox_BolVirt")->setVisible(altri);
  C<QWidget>("CheckBox_Art73")->setVisible(altri && !s);
  for (const char* n : {"Ed_Rif_126", "Label_Ed_Rif_126"}) C<QWidget>(n)->setVisible(altri && !s);
  // The stamp number exists for version 1.0 alone, while the amount on the next line is shown in
  // any version but not in the simplified format. Both need "Altri ..." and the virtual stamp.
  for (const char* n : {"Ed_21161", "Label_Ed_21161"}) C<QWidget>(n)->setVisible(altri && d.CheckBox_BolVirt && v == 0);
  for (const char* n : {"Ed_21162", "Label_Ed_21162"}) C<QWidget>(n)->setVisible(altri && d.CheckBox_BolVirt && !s);
  for (const char* n : {"Ed_Causale", "Label_Ed_Causale"}) C<QWidget>(n)->setVisible(altri && v == 0);
  // Version 1.0 has one text field for the reason, later ones a grid of reasons: the field above
  // is shown for v equal to 0 and the grid for v above 0, so the two do not appear together.
  const bool causali = altri && !s && v > 0;
  for (const char* n : {"StringGrid_Causale", "Button_Causale", "Button_CausaleA", "Button_Causaled", "Button_Causaleb",
                        "Button_CausaleDtAgg"})
    C<QWidget>(n)->setVisible(causali);
  // Copying the goods destination into a reason makes sense for documents issued by the firm, so
  // the button asks for that as well as for the grid; the menu entry follows it.
  C<QWidget>("Button_CausaleDest")->setVisible(causali && DocEmesso(Doc().Tipo));
  C<QAction>("RiportaDestMerce1")->setVisible(causali && DocEmesso(Doc().Tipo));
  // Every block shows its inner part while its switch is on.
  for (const BloccoFE& b : Blocchi) {
    auto* pannello = C<QWidget>(b.pannello);
    Interno(pannello)->setVisible(C<QCheckBox>(b.interruttore)->isChecked());
  }
  const bool trasporto = d.CheckBox_219;
  // Return address and carrier are parts of the transport data, so their groups appear with the
  // transport switch, whatever their own switches say.
  C<QWidget>("Panel_21912")->setVisible(trasporto);
  C<QWidget>("Panel_2191")->setVisible(trasporto);
  // Carrier and third intermediary: a company's name or a person's name and surname.
  for (const char* n : {"Ed_RagSocV", "Label_Ed_RagSocV"}) C<QWidget>(n)->setVisible(!d.CheckBox_FisV);
  for (const char* n : {"Ed_NomeV", "Label_Ed_NomeV", "Ed_CognV", "Label_Ed_CognV"})
    C<QWidget>(n)->setVisible(d.CheckBox_FisV);
  for (const char* n : {"Ed_15131_Den", "Label_Ed_15131_Den"}) C<QWidget>(n)->setVisible(!d.CheckBox_15Fis);
  for (const char* n : {"Ed_15132_Nome", "Label_Ed_15132_Nome", "Ed_15133_Cogn", "Label_Ed_15133_Cogn"})
    C<QWidget>(n)->setVisible(d.CheckBox_15Fis);
  auto* emittente = C<platform::GruppoRadio>("RadioGroup_16");
  // A third intermediary implies the third entry of the issuer, position 2. It is written into the
  // record as well, since no handler will read the control back during this refresh, and the group
  // is then locked on it.
  if (d.CheckBox_151) {
    emittente->ImpostaItemIndex(2);
    Dati().RadioGroup_16 = 2;
  }
  emittente->setEnabled(!d.CheckBox_151 && modificabile);
  emittente->setVisible(true);
  // The loop over the blocks hid this inner part if the switch was off, but the issuer group lies
  // in it. It is shown again here and the intermediary's fields are hidden singly, so these lines
  // must stay after that loop.
  Interno(C<QWidget>("Panel_15_16"))->setVisible(true);
  for (const char* n : {"Ed_15111_IdP", "Label_Ed_15111_IdP", "Ed_15112_Iva", "Label_Ed_15112_Iva",
                        "Ed_1512_CodFisc", "Label_Ed_1512_CodFisc", "Ed_15134_Tit", "Label_Ed_15134_Tit",
                        "Ed_15135_Eori", "Label_Ed_15135_Eori", "CheckBox_15Fis"})
    C<QWidget>(n)->setVisible(d.CheckBox_151);
  // Comes after the choice between company and person above, which showed one set of names without
  // asking whether there is an intermediary at all.
  if (!d.CheckBox_151)
    for (const char* n : {"Ed_15131_Den", "Label_Ed_15131_Den", "Ed_15132_Nome", "Label_Ed_15132_Nome",
                          "Ed_15133_Cogn", "Label_Ed_15133_Cogn"})
      C<QWidget>(n)->setVisible(false);
  // Offered for the second entry of the issuer group only.
  C<QWidget>("CheckBox_Autofat")->setVisible(emittente->ItemIndex() == 1);
  // Reverse charge only in version 1.0; the haulier's main invoice.
  C<QWidget>("CheckBox_2110")->setVisible(!s && v == 0);
  // Switched off before its state is read below, so that the law reference field does not appear
  // in a format without this block.
  if (v != 0) C<QCheckBox>("CheckBox_2110")->setChecked(false);
  const bool reverse = C<QCheckBox>("CheckBox_2110")->isChecked();
  const bool autotrasportatore = C<QCheckBox>("CheckBox_2111")->isChecked();
  // This block has two independent boxes and no common switch; its inner part, which holds them,
  // is kept visible.
  Interno(C<QWidget>("Panel_2110"))->setVisible(true);
  for (const char* n : {"Ed_2110", "Label_Ed_2110"}) C<QWidget>(n)->setVisible(reverse);
  for (const char* n : {"Ed_21111", "Label_Ed_21111", "Ed_21112", "Label_Ed_21112"})
    C<QWidget>(n)->setVisible(autotrasportatore);
  // Depends on two boxes: the detail block must be open and the article code wanted.
  for (const char* n : {"Cbt_TipCod5", "Label_TipCod5"})
    C<QWidget>(n)->setVisible(d.CheckBox_Dett && d.CheckBox_CodArt5);
  C<QWidget>("CheckBox2_Parm")->setVisible(false);
  // Attachments: export and view need the written file.
  const bool allegatiFile =
      d.CheckBox_25 && !TestoVuoto(t.nf_Xml) && platform::EsisteFile(PercorsoXmlDoc(Doc()));
  // These commands work on the attachment inside the written XML, so a name in the header is not
  // enough and the file must exist on the disk. The menu entries below follow the same test.
  for (const char* n : {"Button_25_Exp", "Button_25_Vis"}) C<QWidget>(n)->setVisible(allegatiFile);
  C<QAction>("EsportaAllegato1")->setVisible(allegatiFile);
  C<QAction>("Allegato1")->setVisible(allegatiFile);
  C<QAction>("CaricaAllegato1")->setVisible(d.CheckBox_25);
  // The recipient code: an office code for a public administration, the exchange system's
  // code for private parties.
  const bool pa = d.RadioButton_UPA6;
  // The same field serves both kinds of recipient; caption and hint change with the kind, and the
  // text is not touched.
  auto* codice = C<QLineEdit>("Ed_CodUf1");
  C<QLabel>("Label_Ed_CodUf1")->setText(pa ? QStringLiteral("Codice Ufficio") : QStringLiteral("Codice SdI"));
  codice->setToolTip(
      pa ? QStringLiteral("Codice dell'ufficio dell’amministrazione dello stato destinatario della fattura, "
                          "definito dall'amministrazione di appartenenza come riportato nella rubrica \"Indice PA\".")
         : QStringLiteral("Codice Destinatario della fattura assegnato dal SdI o 0000000 se non ha un codice "
                          "assegnato e si vuole utilizzare l'indirizzo pec del destinatario"));
  for (const char* n : {"Ed_PecCl1", "Label_Ed_PecCl1"}) C<QWidget>(n)->setVisible(!pa);
  // Numbering commands are offered for documents of type 1 and only while the document can be
  // changed.
  const bool ninv = modificabile && Doc().Tipo == 1;
  C<QWidget>("SpeedButton_Ninv")->setVisible(ninv);
  // isVisibleTo asks whether the field would be visible if the window were. The plain isVisible is
  // false for all controls of a window not yet shown, and the button would be missing at the first
  // opening.
  C<QWidget>("SpeedButton_PrFile")->setVisible(ninv && C<QWidget>("Ed_ProgrFile1")->isVisibleTo(this));
  C<QWidget>("Button_IndPA")->setVisible(!pa && ninv);
  C<QWidget>("Button_AggCli")->setVisible(DocDiVendita(Doc().Tipo));
  // A type whose documents are always locked once posted or transferred offers no unlock.
  C<QAction>("Sblocca1")->setVisible(!modificabile && ModificaTrasferiti != 2);
  C<QWidget>("Button_Salva")->setEnabled(modificabile);
  // The create command, or "Bloccata" in its place while the invoice is marked incomplete.
  const bool bloccata = d.CheckBox_BlocXml;
  C<QWidget>("BitBtn1_BlocXml")->setVisible(bloccata);
  // The path is the one left by the last AggiornaFileXmlDocXml. During preparation CaricaAlberoXml
  // has just run it, so it belongs to this document.
  const bool conFile = !C<QLineEdit>("Edit_nfXml1")->text().isEmpty();
  // A locked document that already has its file cannot be created again, except from the batch
  // output. Locked with a file, type 1 and not blocked: mode 0 hides the command, mode 1 shows it.
  const bool crea = !(!modificabile && conFile && ModoDocXml != 1) && Doc().Tipo == 1 && !bloccata;
  C<QWidget>("BitBtn1_CreaXml")->setVisible(crea);
  // Stays visible for a blocked invoice too, like the "Bloccata" button that stands in the bar at
  // that time.
  C<QAction>("CreafileXML1")->setVisible(crea || bloccata);
  C<QWidget>("Button_AllPdf")->setVisible(crea);
  C<QAction>("CreaeallegaPDF1")->setVisible(crea);
  C<QWidget>("Button_contr1")->setEnabled(!bloccata);
  C<QWidget>("Ed_EnCausale")->setVisible(C<QCheckBox>("CheckBox_EnRitAc")->isChecked());
  // Put back before the parts below, which set labels and read-only states and rely on the
  // visibility decided above.
  caricamento_ = prima;
  MostraNomeCliente();
  // After the create button has been settled: the command that saves the edited text is shown when
  // that button is.
  AggiornaFileXmlDocXml();
  AggiornaPaginaSdi();
  AggiornaTitoloDocXml();
}

// Empty when the document has no file; AggiornaFileXmlDocXml is the one place that fills it.
QString TFormDocXml::PercorsoMostrato() const { return C<QLineEdit>("Edit_nfXml1")->text(); }

// Finds out which file belongs to the document and shows it. Three cases: held by the open batch
// and not yet on the disk, found on the disk, or none. The buttons that need a file follow from
// the outcome.
void TFormDocXml::AggiornaFileXmlDocXml() {
  const Rec_TestFatt2v& t = Doc().Testata.REC;
  QString percorso;
  if (Doc().Tipo == 1 && !TestoVuoto(t.nf_Xml)) {
    // A file the open batch is about to save is shown as the saved file would be (asked first:
    // the disk is not looked at for a file that the batch holds).
    percorso = PercorsoFileXml(Doc(), Dati(), false);
    // Not in the batch, so the path is asked again with the function that the reading commands
    // use, which looks for the existing file.
    if (!FileXmlInLotto(percorso)) percorso = PercorsoFileXmlDoc(Doc(), Dati());
  } else if (Doc().Tipo != 1 && !TestoVuoto(t.nf_Xml)) {
    // For the other types the header's name is joined with the extension in the year's folder; the
    // record is not needed for it.
    percorso = PercorsoInCartella(CartellaAnnoXml, t.nf_Xml.trimmed() + QStringLiteral(".xml"));
  }
  auto* edit = C<QLineEdit>("Edit_nfXml1");
  auto* etichetta = C<QLabel>("Label_Xml");
  // Checked before the disk: the file does not exist there yet, and the test below would report
  // the document as having none.
  if (!percorso.isEmpty() && FileXmlInLotto(percorso)) {
    PoniTesto(edit, percorso);
    edit->setVisible(true);
    etichetta->setText(NomeFileSenzaCartella(percorso));
  } else if (!percorso.isEmpty() && platform::EsisteFile(percorso)) {
    // The path shown is the one actually found, since it is copied to the clipboard and used by
    // the other commands.
    PoniTesto(edit, platform::TrovaPercorso(percorso));
    edit->setVisible(true);
    etichetta->setText(NomeFileSenzaCartella(percorso));
  } else {
    // Emptied only when it holds a path: clearing an empty line edit lays it out again.
    PoniTesto(edit, QString());
    // Hidden when there is no file; its empty text is what the rest of the window tests.
    edit->setVisible(false);
    etichetta->clear();
  }
  // Takes the file name from the label, so it must come before the lines that replace the label
  // with the document's title in the batch mode.
  PoniTesto(C<QLineEdit>("Edit_NfXml3"), etichetta->text());
  // In the batch the window goes from one document to the next, and the title in red tells which
  // one it is; otherwise the label keeps the file name, in blue.
  if (ModoDocXml == 1) {
    etichetta->setText(TitoloDocumentoXml(Doc(), Dati()));
    PoniStile(etichetta, QStringLiteral("color: red"));
  } else {
    PoniStile(etichetta, QStringLiteral("color: blue"));
  }
  const bool anteprima = !edit->text().isEmpty();
  for (const char* n : {"Button_StXml", "Button_copy", "Button_copy2"}) C<QWidget>(n)->setVisible(anteprima);
  for (const char* n : {"Anteprima1", "EffettuaArchiviazione1", "Copiapercorso1"}) C<QAction>(n)->setVisible(anteprima);
  // Rewriting the file by hand is allowed when it could also be created again, so the rule is
  // taken from the create button instead of being repeated.
  C<QWidget>("Button_SavXml")->setVisible(anteprima && C<QWidget>("BitBtn1_CreaXml")->isVisibleTo(this));
  // Needs the path set above, because the automatic mode offers sending only with a file.
  AggiornaTastiInvioXml();
  C<QLabel>("Label19")->setText(QStringLiteral("Dati aggiuntivi relativi al documento elettronico  ") +
                                NomeFileSenzaCartella(edit->text()));
  C<QLabel>("Label19")->setToolTip(QStringLiteral("Documento elettronico  ") + t.nf_Xml.trimmed());
  // Shown for type 1 with a file, unless the chosen link is "Nessuno", position 3. The stored
  // option counts here, not the radio group.
  C<QWidget>("Button_contr1")
      ->setVisible(anteprima && Doc().Tipo == 1 && PosizioneRadio(XmlLinkControllo, 4) != 3);
}

void TFormDocXml::AggiornaTastiInvioXml() {
  const DatiFatturaElettronica& d = Dati();
  // An invoice marked incomplete offers no sending in any mode; the box is read directly, so the
  // effect is immediate.
  const bool libero = !C<QCheckBox>("CheckBox_BlocXml")->isChecked();
  const int modo = std::max(0, C<platform::GruppoRadio>("RadioGroup_pec")->ItemIndex());
  const bool anteprima = !C<QLineEdit>("Edit_nfXml1")->text().isEmpty();
  bool pec = false, firma = false;
  // In the modes 1 and 2 the person's choice alone decides, without looking at the file, the
  // account or the document type. Mode 3 enters no branch and leaves both buttons hidden.
  if (modo == 1) {
    pec = libero;
  } else if (modo == 2) {
    firma = libero;
  } else if (modo == 0) {
    // Automatic mode: mail for private recipients, or for public administrations when the option
    // allows it. It also asks for an existing file, a configured account, type 1 and an opening
    // from the document editor.
    pec = (C<QCheckBox>("CheckBox_VisPec")->isChecked() || !d.RadioButton_UPA6) && anteprima &&
          InvioPecImpostatoOk && Doc().Tipo == 1 && FeInvioPecOk && ModoDocXml == 0 && libero;
    // The signature serves public administrations and is offered when the mail button is not, so
    // in automatic mode at most one of the two appears.
    firma = d.RadioButton_UPA6 && anteprima && FirmaImpostataOk && Doc().Tipo == 1 &&
            FeFirmaDigitaleOk && !pec && ModoDocXml == 0 && libero;
  }
  auto* bPec = C<QPushButton>("Button_pec");
  bPec->setVisible(pec);
  C<QPushButton>("Button_Firma")->setVisible(firma);
  // With the portal setting the same button has another role, so its text and hint change while
  // its name and visibility rules stay.
  if (InvioSdiPortaleOk) {
    bPec->setText(QStringLiteral("Portale"));
    bPec->setToolTip(QStringLiteral("Copia il percorso del file XML negli appunti e contrassegna che la FE è "
                                    "stata caricata sul portale"));
  } else {
    bPec->setText(QStringLiteral("Invio -> pec"));
    bPec->setToolTip(QStringLiteral("Consente di inviare tramite posta certificata il documento contenuto nella riga attiva"));
  }
  // This option matters to the automatic mode alone and is hidden in the others.
  C<QWidget>("CheckBox_VisPec")->setVisible(modo == 0);
  C<QAction>("Inviotramitepec1")->setVisible(pec);
  C<QAction>("Firmadigitale1")->setEnabled(firma);
}

// Run at the end of a refresh and after single changes: the caption shows whether the document is
// editable and changed.
void TFormDocXml::AggiornaTitoloDocXml() {
  const bool modificato = DettaglioModificato;
  setWindowTitle(DidascaliaDocXml(TitoloDocumentoXml(Doc(), Dati()), Modificabile(), modificato));
  // "Annulla" when closing would leave changes behind, which can happen in mode 0; in the other
  // modes the word stays "Chiudi".
  const QString chiudi = modificato && ModoDocXml == 0 ? QStringLiteral("Annulla") : QStringLiteral("Chiudi");
  C<QPushButton>("BitBtn2")->setText(chiudi);
  C<QAction>("AnnullaedEsci1")->setText(chiudi + QStringLiteral(" ed Esci"));
}

void TFormDocXml::AggiornaPaginaSdi() {
  const bool modificabile = Modificabile();
  auto* consenti = C<QCheckBox>("CheckBox_ModSdi");
  consenti->setVisible(modificabile);
  // The data come from the exchange system, so they are read-only until the person allows changes,
  // and a locked document ignores that permission.
  const bool editabili = consenti->isChecked() && modificabile;
  for (const CampoTestoFE& c : CampiTesto)
    if (QLatin1String(c.blocco) == QLatin1String("GroupBox_SdI")) C<QLineEdit>(c.nome)->setReadOnly(!editabili);
  C<QWidget>("SpeedButton_AzzSdI")->setVisible(editabili);
  C<QWidget>("ComboBox_StatoFE")->setEnabled(editabili);
  // The state concerns documents of type 1; for others both list and label are hidden, though the
  // value stays in the record.
  C<QWidget>("ComboBox_StatoFE")->setVisible(Doc().Tipo == 1);
  C<QWidget>("Label_StatoFE")->setVisible(Doc().Tipo == 1);
  C<QAction>("Assegnanomefilexml1")->setVisible(modificabile);
  // The file name can be typed over only with the reserved commands on and the document editable;
  // otherwise the field just repeats the name found.
  const bool salva = ComandiRiservatiOk && modificabile;
  C<QWidget>("CheckBox_SavNfXml")->setVisible(salva);
  C<QLineEdit>("Edit_NfXml3")->setReadOnly(!salva);
}

void TFormDocXml::MostraNomeCliente() {
  const Rec_TestFatt2v& t = Doc().Testata.REC;
  auto* l = C<QLabel>("Label_Cliente");
  QString testo;
  // For a natural person the two name fields of the header are shown as surname and name, so that
  // a wrong split can be noticed; for a company they are joined into one name. The colour tells
  // the two cases apart.
  if (C<QCheckBox>("CheckBox_Fis6")->isChecked()) {
    testo = QStringLiteral("Cognome: ") + t.DestFattNom1.trimmed() + QStringLiteral("      Nome: ") +
            t.DestFattNom2.trimmed();
    PoniStile(l, QStringLiteral("color: blue"));
  } else {
    testo = (t.DestFattNom1.trimmed() + QLatin1Char(' ') + t.DestFattNom2.trimmed()).trimmed();
    PoniStile(l, QStringLiteral("color: darkred"));
  }
  const int e = testo.indexOf(QLatin1Char('&'));
  if (e >= 0) testo.insert(e, QLatin1Char('&'));
  l->setText(testo);
}

void TFormDocXml::MostraDateXml() {
  // With unsaved changes the time of the last one counts, otherwise the time stored in the header.
  const double ultima = DettaglioModificato ? OraUltimaModifica : Doc().Testata.REC.DataUltmMod;
  // DataFileXml gives 0 for a missing file, an empty path included.
  const DateXml date = TestoDateXml(ultima, DataFileXml(PercorsoMostrato()));
  auto* l = C<QLabel>("Label_Date");
  l->setText(date.testo);
  l->setToolTip(date.suggerimento);
  PoniStile(l, date.rosso ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
}

void TFormDocXml::MostraRigaTesto() {
  // Lines are counted from 1 as a person does, so line n is element n - 1 of the list; 0 or a
  // number past the last line clears the label.
  const int n = C<QSpinBox>("SpinEdit1")->value();
  const QStringList righe = Memo1->toPlainText().split(QLatin1Char('\n'));
  C<QLabel>("Label2")->setText(n >= 1 && n <= righe.size() && !Memo1->toPlainText().isEmpty() ? righe[n - 1] : QString());
}

// Shows the XML file as a tree, one node for an element. It ends with AggiornaFileXmlDocXml on
// each of its ways out, so callers need not refresh the path themselves.
void TFormDocXml::CaricaAlberoXml() {
  JvTreeView1->clear();
  // A document that names no file has no tree (its path is not looked for).
  const bool conNome = !TestoVuoto(Doc().Testata.REC.nf_Xml);
  // The path already on the screen is preferred; the file is searched for when there is none, as
  // at the first opening.
  const QString percorso = !conNome                       ? QString()
                           : PercorsoMostrato().isEmpty() ? PercorsoFileXmlDoc(Doc(), Dati())
                                                          : PercorsoMostrato();
  auto* radice = new QTreeWidgetItem(JvTreeView1, {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")});
  QByteArray dati;
  // No name or no file: the tree keeps just its first line. The name is tested first, so the disk
  // is not consulted for an empty path.
  if (!conNome || !platform::EsisteFile(percorso)) {
    AggiornaFileXmlDocXml();
    return;
  }
  // Matched by the call with false below; there must be no return between the two, or the wait
  // cursor would stay.
  platform::Porta().CursoreAttesa(true);
  bool ok = platform::LeggiFileIntero(platform::TrovaPercorso(percorso), dati);
  // Line breaks and other control characters are removed so that each node stays on one line.
  auto pulito = [](QString s) {
    s.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1F]")));
    return s;
  };
  if (ok) {
    QXmlStreamReader r(dati);
    QTreeWidgetItem* corrente = radice;
    QString testo;
    // The loop also ends at the first syntax error, where atEnd becomes true. The part read until
    // then stays in the tree and hasError tells the difference afterwards.
    while (!r.atEnd()) {
      r.readNext();
      if (r.isStartElement()) {
        // The name without its namespace prefix; attributes below keep theirs.
        QString t = r.name().toString();
        QStringList attributi;
        for (const QXmlStreamAttribute& a : r.attributes())
          attributi << a.qualifiedName().toString() + QStringLiteral("=\"") + pulito(a.value().toString()) +
                           QLatin1Char('"');
        auto* nodo = new QTreeWidgetItem(corrente, {t});
        // Set aside in the node until its closing tag, because the label shows the value first and
        // the attributes after it.
        nodo->setData(0, Qt::UserRole, attributi.join(QLatin1Char(' ')));
        corrente = nodo;
        // Text met in the parent before this child is dropped, so a parent does not show pieces of
        // text between its children.
        testo.clear();
      } else if (r.isCharacters() && !r.isWhitespace()) {
        // Added and not assigned, since the reader may deliver one text in several pieces, for
        // instance around an entity.
        testo += r.text().toString();
      } else if (r.isEndElement()) {
        // The label is completed at the closing tag, when value and attributes are known: <a
        // b="c">12</a> becomes a=12 (b="c"), and an element with children and no text keeps its
        // bare name.
        QString t = corrente->text(0);
        if (!testo.trimmed().isEmpty()) t += QLatin1Char('=') + pulito(testo);
        const QString attributi = corrente->data(0, Qt::UserRole).toString();
        if (!attributi.isEmpty()) t += QStringLiteral(" (") + attributi + QLatin1Char(')');
        corrente->setText(0, t);
        // Otherwise the value of the last child would also be written on its parent when that
        // closes.
        testo.clear();
        // The first line of the tree has no parent, and there the current node stays put.
        if (corrente->parent() != nullptr) corrente = corrente->parent();
      }
    }
    ok = !r.hasError();
  }
  if (C<QCheckBox>("CheckBox5")->isChecked())
    JvTreeView1->expandAll();
  else
    JvTreeView1->collapseAll();
  platform::Porta().CursoreAttesa(false);
  // While the window is hidden, as during its preparation, a failed reading is not announced.
  if (!ok && isVisible()) MostraErrore(QStringLiteral("Nella lettura del file Xml ") + percorso);
  AggiornaFileXmlDocXml();
}

// --- Commands.

void TFormDocXml::ChiudiDocXml(int azione) {
  // After the window is closed the caller works with the record, so it must hold the last typed
  // values.
  LeggiDatiFinestra();
  AzioneDocXml = azione;
  // The payment rows are passed on for an editable document; for a locked one the count given is
  // 0.
  RiportaPagamentiNeiDatiAggiuntivi(Dati(), DatiPagamentoFE, Modificabile() ? RighePagamentiFE : 0,
                                    Doc().Testata.REC);
  // The codes 10, 30 and 40 are accepted, while the negative ones, such as -1 for going back to
  // the detail, count as rejected.
  done(azione > 0 ? QDialog::Accepted : QDialog::Rejected);
}

void TFormDocXml::closeEvent(QCloseEvent* evento) {
  // An action chosen by a command is kept; closing the window from its frame has set none and
  // counts as a plain close.
  if (AzioneDocXml == 0) AzioneDocXml = -10;
  CreazioneAttivaDocXml = false;
  QDialog::closeEvent(evento);
}

void TFormDocXml::BitBtn2Click() {
  // The record takes the values here too. It is the action -10 that tells the caller not to treat
  // them as a save.
  LeggiDatiFinestra();
  AzioneDocXml = -10;
  reject();
}

// Creates the XML and shows the result. Controls and options are stored first, then
// CreaXmlDocumento does the work, and the window either closes (batch output without errors) or
// stays open on the page that matters.
void TFormDocXml::BitBtn1_CreaXmlClick() {
  LeggiDatiFinestra();
  XmlCopiaHtmlOk = C<QCheckBox>("CheckBox1")->isChecked();
  // CreaXmlDocumento is given the document and the record but not the options, which it finds in
  // the globals; without this copy a box ticked a moment ago would have no effect on the file.
  for (const OpzioneFE& o : Opzioni)
    if (auto* c = C<QCheckBox>(o.nome)) *o.valore = c->isChecked();
  XmlEnasarcoCausale = C<QLineEdit>("Ed_EnCausale")->text();
  const EsitoCreaXml esito = CreaXmlDocumento(Doc(), Dati());
  // A refused duplicate name left everything unchanged, so the window stays as it was, with no
  // message and no refresh.
  if (esito.annullato) return;
  // The creation may have changed the record, for example the numbers of the file, and the next
  // read would put the old values back.
  CaricaDatiFinestra();
  // A batch's window closes at once after a creation without errors and its messages come
  // later: nobody would see the file's text and tree, nor the error list (which a caller may
  // still read before the window closes).
  const bool siChiude = LottoCreaXmlAperto() && ModoDocXml == 1 && ErroriCreazioneXml == 0;
  // The list still goes into the area's document, so a caller that reads it finds the right text
  // even though it is not laid out.
  if (siChiude)
    PoniTestoAreaNonMostrata(Memo_Err, ErroriDocXml.join(QLatin1Char('\n')));
  else
    PoniTestoArea(Memo_Err, ErroriDocXml.join(QLatin1Char('\n')));
  if (!siChiude) {
    Memo1->setPlainText(TestoXmlDocXml);
    CaricaAlberoXml();
  } else {
    // In the other branch CaricaAlberoXml does this; here the tree is skipped and the path still
    // has to be shown, as the clipboard step below needs it.
    AggiornaFileXmlDocXml();
  }
  // The count of the writer's errors decides the page and the message; the checks' warnings do not
  // enter into it.
  if (ErroriCreazioneXml == 0) {
    PageControl1->setCurrentWidget(C<QWidget>("TabSheet3_Xml"));
    AvvisaXmlCreato(Dati().RadioButton_UPA6);
  } else {
    // The list is on its page before the person is told that it holds errors.
    PageControl1->setCurrentWidget(C<QWidget>("TabSheet2_Err"));
    Avvisa(QString::fromLatin1(MessaggioErroriXml));
  }
  // Left alone when there is no file, so as not to empty what the person had copied.
  if (!PercorsoMostrato().isEmpty()) QGuiApplication::clipboard()->setText(PercorsoMostrato());
  // The batch output goes on by itself after a good creation. With errors the window stays open in
  // this mode too, so that they can be read and corrected.
  if (ModoDocXml == 1 && ErroriCreazioneXml == 0) {
    // In a batch the document names its file once the batch has saved it.
    if (esito.nomeCambiato && !LottoCreaXmlAperto())
      ServiziFinestraFEInstallati().SalvaDocumento(Doc());
    // The same code as a save, which tells the batch output that this document was dealt with.
    AzioneDocXml = 10;
    done(QDialog::Accepted);
    return;
  }
  // Reached in mode 0 and 9 and after errors: the window remains open for the person to continue.
  CreazioneAttivaDocXml = false;
  AggiornaVistaDocXml(false);
}

void TFormDocXml::Button_FirmaClick() {
  LeggiDatiFinestra();
  // The box is copied into the global because the check on the next line reads it from there.
  XmlControlloModificaOk = C<QCheckBox>("CheckBox_DtMod")->isChecked();
  if (!VerificaModificaDopoXmlDocXml(PercorsoMostrato())) return;
  // Done after the person agreed to go on, so a refusal leaves the clipboard untouched.
  QGuiApplication::clipboard()->setText(PercorsoMostrato());
  // Signature and mail close with the same code 40; this mark, false here and true in
  // Button_pecClick, tells the caller which of the two is wanted. It must be set before closing.
  TipoInvioDocXml = false;
  ChiudiDocXml(40);
}

void TFormDocXml::Button_pecClick() {
  LeggiDatiFinestra();
  XmlControlloModificaOk = C<QCheckBox>("CheckBox_DtMod")->isChecked();
  // Asked before the window closes, so that a refusal leaves the person in front of the data and
  // able to create the file again.
  if (!VerificaModificaDopoXmlDocXml(PercorsoMostrato())) return;
  TipoInvioDocXml = true;
  ChiudiDocXml(40);
}

void TFormDocXml::Button_copy2Click() {
  // The path alone is needed, so the record is not read; the check uses the option as last stored.
  if (!VerificaModificaDopoXmlDocXml(PercorsoMostrato())) return;
  QGuiApplication::clipboard()->setText(PercorsoMostrato());
}

void TFormDocXml::Button_StXmlClick() {
  LeggiDatiFinestra();
  XmlCopiaHtmlOk = C<QCheckBox>("CheckBox1")->isChecked();
  // The second entry of the preview group, position 1, asks for the table format; the first and
  // the third give false here.
  VisualizzaDocumentoXml(PercorsoFileXmlDoc(Doc(), Dati()),
                         C<platform::GruppoRadio>("RadioGroup_Antpr")->ItemIndex() == 1,
                         EtichettaDocumentoXml(Doc()), XmlCopiaHtmlOk, true);
}

// Records the file as phase 1 without writing a new XML: name, folder and record are brought in
// line with the document.
void TFormDocXml::ArchiviazioneClick() {
  LeggiDatiFinestra();
  const QString p = PercorsoFileXml(Doc(), Dati(), true);
  const QString nome = TogliEstensione(NomeFileSenzaCartella(p));
  // The header must carry the name that is being archived. When it differs it is corrected, and
  // the document is marked as changed so that the correction gets saved.
  if (nome != Doc().Testata.REC.nf_Xml) {
    Doc().Testata.REC.nf_Xml = nome;
    AggiornaFileXmlDocXml();
    SegnaDocumentoModificato(true);
  }
  // The year's folder has to be ready before the record of the phase refers to it.
  PreparaCartellaAnnoXml(Doc().Anno);
  // The message follows a successful record; nothing is announced here otherwise.
  if (RegistraFase1Xml(Doc(), p, EtichettaDocumentoXml(Doc()), Dati().RadioButton_Prv6))
    MostraTesto(QStringLiteral("Archiviazione effettuata"));
}

void TFormDocXml::Button_AllPdfClick() {
  ServiziFinestraFEInstallati().RichiediPdfCortesia();
  // Cleared after the request, so a PDF prepared earlier is not attached again at a later opening.
  PercorsoPdfCortesia.clear();
  // Closes as a save, because the editor has to take over with the data of this window.
  ChiudiDocXml(10);
}

void TFormDocXml::Button_AggCliClick() {
  // The menu entry and its shortcut reach this method as well, so the lock is tested here and not
  // left to the state of the button.
  if (!Modificabile()) return;
  // Read first: the registry data replace what concerns the customer, and the other fields keep
  // what was typed.
  LeggiDatiFinestra();
  CompilaDatiFEDaAnagrafica(Doc(), Dati(), false, true);
  CaricaDatiFinestra();
  AggiornaVistaDocXml(false);
}

void TFormDocXml::Button_IndPAClick() {
  // For a public administration the field holds an office code, which must not be replaced by the
  // fixed one.
  if (!C<QRadioButton>("RadioButton_Prv6")->isChecked()) return;
  // The nation is taken from the field and not from the record, so one typed just now counts: a
  // foreign country gives "XXXXXXX", otherwise "0000000".
  C<QLineEdit>("Ed_CodUf1")->setText(CodiceDestinatarioPrivati(C<QLineEdit>("Ed_IT6")->text()));
  // Setting the text in code does not start the handler tied to typing, so the record and the view
  // are updated explicitly.
  LeggiDatiFinestra();
  AggiornaVistaDocXml(false);
}

void TFormDocXml::SpeedButton_PrFileClick() {
  const Documento& doc = Doc();
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // Derived from year, register, document number and the sending number, so a second sending of
  // the same invoice gets another file name. The change handler of that number calls this method
  // too.
  C<QLineEdit>("Ed_ProgrFile1")
      ->setText(ProgressivoNomeFileFE(doc.Anno, doc.Bollettario, t.NumDoc, t.NUM_FATT,
                                      C<QSpinBox>("SpinEdit_Inv")->value()));
  // The file name depends on the progressive, so the record must have it before the path is worked
  // out again.
  LeggiDatiFinestra();
  AggiornaFileXmlDocXml();
}

void TFormDocXml::SpeedButton_NinvClick() {
  const Documento& doc = Doc();
  // Derived from the sender's code and the document's identity, without the sending number. The
  // record takes it at the next reading of the controls.
  C<QLineEdit>("Ed_NumInvio1")
      ->setText(ProgressivoInvioFE(DatiMittenteFE.IdCodice, doc.Anno, doc.Bollettario,
                                   doc.Testata.REC.NumDoc, doc.Testata.REC.NUM_FATT));
}

void TFormDocXml::BitBtn_Parm_SavClick() {
  LeggiDatiFinestra();
  SalvaDatiFEDefault(PercorsoParDocXml(), Dati());
  CaricaDatiFinestra();
}

void TFormDocXml::BitBtn_Parm_DelClick() {
  // A missing file means there is nothing to delete and is not an error. The data in the window do
  // not change; the defaults just stop being proposed.
  if (platform::EsisteFile(PercorsoParDocXml())) QFile::remove(platform::TrovaPercorso(PercorsoParDocXml()));
}

// Writes the text of the "Testo" page over the XML. The tree and the record are not updated from
// it, so a later creation builds the file from the record again.
void TFormDocXml::Button_SavXmlClick() {
  if (PoniDomanda(QString(), QStringLiteral("Confermi la riscrittura del file in XML"), false, false) != RispostaSi)
    return;
  // The text area separates lines with a bare line feed; the file gets carriage return and line
  // feed, in UTF-8, which is also how PreparaFinestraDocXml reads it.
  const QByteArray dati = Memo1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8();
  // The file can be in two places, the exchange folder and the year's folder, and both copies must
  // stay equal.
  for (const QString& p : {PercorsoFileXmlDoc(Doc(), Dati()), PercorsoFileXmlAnno(Doc(), Dati())}) {
    // An existing copy is replaced, a missing one is not created.
    if (!platform::EsisteFile(p)) continue;
    QString motivo;
    // A failure is reported and the loop goes on, so one copy that cannot be written does not stop
    // the other.
    if (!platform::SalvaFileIntero(platform::TrovaPercorso(p), dati, &motivo))
      MostraErrore(QStringLiteral("Impossibile scrivere il file ") + p + QStringLiteral(": ") + motivo);
  }
}

void TFormDocXml::SbloccaClick() {
  // The lock is removed by the document editor, or by the default service when there is no editor;
  // the refresh then asks Modificabile again and opens the controls if it worked.
  ServiziFinestraFEInstallati().Sblocca();
  AggiornaVistaDocXml(false);
}

void TFormDocXml::RiportaDestClick() {
  if (!Modificabile()) return;
  LeggiDatiFinestra();
  // The document is marked as changed only when the reason really became different; pressing the
  // button twice has no second effect.
  if (RiportaDestinazioneCausale(Doc().Testata.REC, Dati())) {
    SegnaDocumentoModificato(true);
    CaricaDatiFinestra();
    AggiornaTitoloDocXml();
  }
}

// Lets the person pick one of the header's additional answers as the reason in the current cell.
// The general table chooser works on files, hence the temporary table.
void TFormDocXml::ScegliDatoAggiuntivoCausale() {
  if (!Modificabile()) return;
  LeggiDatiFinestra();
  // The table is rewritten from the header each time and removed afterwards: it only carries
  // the current document's answers to the chooser.
  const QString file = PercorsoTabella(QStringLiteral("TabDtAgg"), true);
  // An old table left by an interrupted run would otherwise mix another document's answers with
  // these.
  QFile::remove(file);
  if (!ScriviFileTestoRegistro(file, RigheTabellaDatiAggiuntivi(Doc().Testata.REC),
                               QStringLiteral("TabDtAgg >>> "))) {
    MostraErrore(QStringLiteral("Impossibile scrivere la tabella ") + file);
    // A file written in part is removed as well, so no way out of this method leaves the table
    // behind.
    QFile::remove(file);
    return;
  }
  auto* griglia = C<platform::Griglia>("StringGrid_Causale");
  const int riga = griglia->currentRow();
  // With no current column the first one is meant; without a data row there is nowhere to put the
  // answer, and the chooser is not opened.
  const int colonna = std::max(0, griglia->currentColumn());
  if (riga >= 1) {
    QString scelto;
    GestioneTabella(QStringLiteral("Dati Aggiuntivi"), QStringLiteral("Risposte"),
                    QStringLiteral("TabDtAgg"), scelto, -1, true, false, true, true, false,
                    griglia->Cella(colonna, riga));
    // The person must have confirmed and the text must differ, otherwise the document would be
    // marked as changed for nothing.
    if (TabellaConfermata && scelto != griglia->Cella(colonna, riga)) {
      griglia->ImpostaCella(colonna, riga, scelto);
      // The record follows the cell at once, since the caption and a later save rely on it.
      LeggiDatiFinestra();
      SegnaDocumentoModificato(true);
      AggiornaTitoloDocXml();
    }
  }
  QFile::remove(file);
}

void TFormDocXml::AssegnaNomeClick() {
  AssegnaNomeFileXml(Doc(), Dati());
  // The name may have changed in the header, so the path and the buttons that depend on it are
  // worked out again.
  AggiornaFileXmlDocXml();
}

// Builds the payment rows again from the due dates and the total stored in the header, replacing
// work done by hand in the grid where the import sets a value.
void TFormDocXml::AggiornaPagamentiClick() {
  LeggiDatiFinestra();
  const Rec_TestFatt2v& t = Doc().Testata.REC;
  DocumentoPagamentiFE pagamenti;
  pagamenti.scadenze = t.sScadDoc;
  pagamenti.codicePagamento = t.COPASC9;
  pagamenti.totaleLordo = ImportoStd(t.TOT_FATTURA, true);
  // Both amounts start from the same rounded invoice total; nothing is deducted at this point.
  pagamenti.totaleFattura = pagamenti.totaleLordo;
  QString messaggio;
  ImportaScadenzePagamenti(pagamenti, true, true, BancaPagamentoFEDefault, Dati(), messaggio);
  // The import reports through a text, blank when there is nothing to say. The window is loaded in
  // either case, because rows may have changed together with a warning.
  if (!messaggio.isEmpty()) Avvisa(messaggio);
  CaricaDatiFinestra();
}

// Empties what came from the exchange system. It works on the record and then loads, so the
// controls and the record agree at once.
void TFormDocXml::SpeedButton_AzzSdIClick() {
  LeggiDatiFinestra();
  DatiFatturaElettronica& d = Dati();
  for (QString* s : {&d.Edit1, &d.Edit2, &d.Edit3, &d.Edit4, &d.Edit5, &d.Edit6, &d.Edit7, &d.Edit8_RifSdi,
                     &d.Edit9_Cons, &d.Edit10_DtCons})
    s->clear();
  // The mark for an incomplete invoice is cleared too, which brings the create command back at the
  // refresh below.
  d.CheckBox_BlocXml = false;
  d.ComboBox_StatoFE = 0;
  CaricaDatiFinestra();
  AggiornaVistaDocXml(false);
}

void TFormDocXml::Button_25_SelClick() {
  LeggiDatiFinestra();
  // Without a current row the first attachment row is used, so the file has a place even when no
  // cell was clicked.
  const int riga = std::max(1, C<platform::Griglia>("StringGrid_25")->currentRow());
  // False when no file was taken, and then the grid is not filled again.
  if (ScegliFileAllegato(Doc(), Dati(), riga)) {
    CaricaDatiFinestra();
    C<platform::Griglia>("StringGrid_25")->resizeColumnsToContents();
  }
}

void TFormDocXml::Button_25_VisClick() {
  LeggiDatiFinestra();
  // The path of the written XML goes along with the row, because the attachment's content is in
  // the file; the button is visible just when that file exists.
  VisualizzaAllegato(Dati(), std::max(1, C<platform::Griglia>("StringGrid_25")->currentRow()),
                     PercorsoXmlDoc(Doc()));
}

void TFormDocXml::Button_25_ExpClick() {
  LeggiDatiFinestra();
  // Takes the same row and file as the view command and adds the exchange folder as the
  // destination.
  EsportaAllegato(Dati(), std::max(1, C<platform::Griglia>("StringGrid_25")->currentRow()),
                  PercorsoXmlDoc(Doc()), DirScambio);
}

}  // namespace qo
