#pragma once

// The e-invoice data of one document: every value the FatturaPA file needs beyond the
// document itself (the customer's e-invoice identifiers, the transmission progressives, the
// document-level codes, the repeated blocks and the blocks of the other parties), plus the
// values the exchange system sent back. A plain value, independent of any window: the fields
// carry the names of the e-invoice window's controls that show them, so that the data text
// stored in the document header (sFattutaPa) reads the same in either place.
//
// Texts are QString, flags bool, list positions int (0 is the first item of the list), and
// the ten grids are GrigliaFE values holding their data rows (the title row is not kept).

#include <QString>

#include <vector>

namespace qo {

// One grid of repeated rows: the data rows below the title row, each holding exactly
// `colonne` cells. Rows and columns count from 1 in Cella/ImpostaCella, as on the window.
struct GrigliaFE {
  int colonne = 1;       // cells in every row
  int righeMinime = 3;   // data rows the grid always shows (blank ones included)
  std::vector<int> chiavi;  // key columns: a row is kept when one of them is not blank
  std::vector<std::vector<QString>> righe;

  GrigliaFE() = default;
  GrigliaFE(int nColonne, int minime, std::vector<int> colonneChiave)
      : colonne(nColonne), righeMinime(minime), chiavi(std::move(colonneChiave)) {
    Svuota();
  }

  // The cell trimmed; an empty text when the row or column lies outside the grid.
  QString Cella(int colonna, int riga) const {
    if (riga < 1 || riga > static_cast<int>(righe.size()) || colonna < 1 || colonna > colonne)
      return QString();
    return righe[static_cast<std::size_t>(riga - 1)][static_cast<std::size_t>(colonna - 1)]
        .trimmed();
  }
  // Sets a cell, growing the grid to reach the row; a column outside the grid is ignored.
  void ImpostaCella(int colonna, int riga, const QString& valore) {
    if (riga < 1 || colonna < 1 || colonna > colonne) return;
    while (static_cast<int>(righe.size()) < riga)
      righe.emplace_back(static_cast<std::size_t>(colonne));
    righe[static_cast<std::size_t>(riga - 1)][static_cast<std::size_t>(colonna - 1)] = valore;
  }
  int NumeroRighe() const { return static_cast<int>(righe.size()); }
  // Every data cell emptied; the grid keeps its least number of rows.
  void Svuota() {
    righe.assign(static_cast<std::size_t>(righeMinime),
                 std::vector<QString>(static_cast<std::size_t>(colonne)));
  }
  bool operator==(const GrigliaFE&) const = default;
};

// The greatest number of data rows a grid holds (999 rows with its title row); rows of a
// stored text beyond it are read past.
constexpr int MassimoRigheGrigliaFE = 998;

// Columns of the five reference grids (purchase orders, contracts, conventions, receipts,
// linked invoices).
enum ColonnaRiferimentoFE {
  ColRifLinea = 1,        // "N. linea dett."
  ColRifDocumento = 2,    // "N. documento"
  ColRifData = 3,         // "Data"
  ColRifVoce = 4,         // "Id. voce doc."
  ColRifCommessa = 5,     // "Codice Comm."
  ColRifCup = 6,          // "Codice CUP"
  ColRifCig = 7,          // "Codice CIG"
};

// Columns of the payment-detail grid.
enum ColonnaPagamentoFE {
  ColPagNumero = 1,          // "N."
  ColPagModalita = 2,        // "Modalità" (MPxx)
  ColPagDataRif = 3,         // "Data Rif."
  ColPagGiorni = 4,          // "Giorni"
  ColPagDataScad = 5,        // "Data Scad."
  ColPagImporto = 6,         // "Importo"
  ColPagBanca = 7,           // "Banca (Istituto)"
  ColPagIban = 8,            // "IBAN"
  ColPagAbi = 9,             // "ABI"
  ColPagCab = 10,            // "CAB"
  ColPagBic = 11,            // "BIC"
  ColPagBeneficiario = 12,   // "Beneficiario"
  ColPagUfPostale = 13,      // "Uf.Postale"
  ColPagCognome = 14,        // "Cognome"
  ColPagNome = 15,           // "Nome"
  ColPagCodFiscale = 16,     // "Cod.Fiscale"
  ColPagTitolo = 17,         // "Titolo"
  ColPagScontoAnt = 18,      // "Sconto Pag. Ant."
  ColPagDataAnt = 19,        // "Data Pag. Ant."
  ColPagPenalita = 20,       // "Penalità"
  ColPagDataPen = 21,        // "Data Pen."
  ColPagCodice = 22,         // "Codice  Pagamento"
};

// Columns of the delivery-note grid and of the attachment grid.
enum ColonnaDdtFE { ColDdtNumero = 1, ColDdtData = 2, ColDdtLinee = 3 };
enum ColonnaAllegatoFE {
  ColAllNome = 1,          // "Nome allegato"
  ColAllAlgoritmo = 2,     // "Algoritmo "
  ColAllFormato = 3,       // "Formattazione"
  ColAllDescrizione = 4,   // "Descrizione del documento"
  ColAllFile = 5,          // "Nome file" (a file of the current year folder)
};

struct DatiFatturaElettronica {
  // --- Fixed part of the data text, positions 2 to 73 (position 1 is the marker "$1").
  QString Ed_IT6 = QStringLiteral("IT");  // customer nation code
  bool CheckBox_Fis6 = false;             // customer is a natural person
  QString Ed_TitOnor6;                    // customer's title of honour
  QString Ed_NumEori6;                    // customer's EORI number
  QString Ed_CodUf1;       // public-administration office code or exchange-system recipient code
  QString Ed_NumInvio1;    // "Progressivo invio"
  QString Ed_ProgrFile1;   // "Progressivo file" (at most 5 of [a-zA-Z0-9])
  int Cb_EsCas4 = 0;       // VAT nature for zero-rate amounts
  int Cb_EsigIva5 = 0;     // VAT chargeability
  int Cb_CasPag4 = 0;      // withholding payment reason
  int Cb_TipDoc4 = 0;      // document type (TD list)
  int Cb_TipoPag6 = 1;     // payment conditions (TP list): TP02 by default
  int Cb_TipRit4 = 0;      // withholding type (RT list)
  int Cb_TpCas4 = 0;       // welfare-fund type (TC list)
  QString Cbt_Divisa4 = QStringLiteral("EUR");  // currency (ISO 4217)
  QString Cbt_TipCod5;     // article code type written on the lines
  bool CheckBox_CodArt5 = false;  // "Riportare il codice articolo"
  int Cb_CondPag6 = 4;     // payment method (MP list): MP05 by default
  bool CheckBox_Art73 = false;    // issued under article 73
  bool CheckBox_BolVirt = false;  // "Bollo Virtuale"
  bool CheckBox_2110 = false;     // reverse-charge block
  bool CheckBox_2111 = false;     // road haulier (main-invoice block)
  bool CheckBox_212 = false;      // purchase orders
  bool CheckBox_213 = false;      // contracts
  bool CheckBox_214 = false;      // conventions
  bool CheckBox_215 = false;      // receipts
  bool CheckBox_216 = false;      // linked invoices
  bool CheckBox_217 = false;      // work-progress states
  bool CheckBox_218 = false;      // delivery notes
  bool CheckBox_219 = false;      // transport
  bool CheckBox_2191 = false;     // carrier
  bool CheckBox_21912 = false;    // return (Reso)
  bool CheckBox_24 = false;       // payment block
  bool CheckBox_FisV = false;     // carrier is a natural person
  QString Ed_RifAmm4;      // administrative reference of withholding and welfare-fund data
  QString Ed_21161;        // stamp-duty number (FatturaPA 1.0)
  QString Ed_21162;        // stamp-duty amount
  QString Ed_Rif_22115;    // administrative reference of the lines
  QString Ed_Causale;      // single document reason (FatturaPA 1.0 form)
  QString Ed_2110;         // reverse-charge rule of reference
  QString Ed_21111;        // main invoice number
  QString Ed_21112;        // main invoice date
  QString Ed_21910;        // transport start date
  QString Ed_21911;        // delivery terms (Incoterms)
  QString Ed_219121;       // delivery address: street
  QString Ed_219122;       // house number
  QString Ed_219123;       // postcode
  QString Ed_219124;       // town
  QString Ed_219125;       // province
  QString Ed_219126;       // nation
  QString Ed_21913d;       // delivery date
  QString Ed_21913m;       // delivery minutes
  QString Ed_21913o;       // delivery hour
  QString Ed_21914;        // carrier's driving-licence number
  QString Ed_2192;         // means of transport
  QString Ed_2193;         // transport reason
  QString Ed_2194;         // number of packages
  QString Ed_2195;         // description of the packages
  QString Ed_2196;         // weight unit
  QString Ed_2197;         // gross weight
  QString Ed_2198;         // net weight
  QString Ed_2199d;        // pick-up date
  QString Ed_2199m;        // pick-up minutes
  QString Ed_2199o;        // pick-up hour
  QString Ed_CodFiscV;     // carrier: tax code
  QString Ed_CognV;        // surname
  QString Ed_EoriV;        // EORI
  QString Ed_ITV;          // nation
  QString Ed_NomeV;        // first name
  QString Ed_PivaV;        // VAT number
  QString Ed_RagSocV;      // company name
  QString Ed_TitV;         // title

  // --- Variable part, in the order of the data text.
  GrigliaFE StringGrid_212{7, 3, {2, 6, 7}};  // purchase orders
  GrigliaFE StringGrid_213{7, 3, {2, 6, 7}};  // contracts
  GrigliaFE StringGrid_214{7, 3, {2, 6, 7}};  // conventions
  GrigliaFE StringGrid_215{7, 3, {2, 6, 7}};  // receipts
  GrigliaFE StringGrid_216{7, 3, {2, 6, 7}};  // linked invoices
  GrigliaFE StringGrid_217{1, 3, {1}};        // work-progress states
  GrigliaFE StringGrid_218{3, 4, {1, 2, 3}};  // delivery notes
  GrigliaFE StringGrid_242{22, 3, {2, 6, 5}};  // payment details
  GrigliaFE StringGrid_25{5, 3, {1, 3, 5}};   // attachments
  bool CheckBox_25 = false;                   // attachments block
  GrigliaFE StringGrid_Causale{1, 3, {1}};    // document reasons
  QString Ed_Rif_126;      // administrative reference of the supplier
  QString Ed_PecCl1;       // customer's certified-mail address
  bool RadioButton_UPA6 = true;   // invoice to a public administration (stored inverted)
  bool RadioButton_Prv6 = false;  // invoice to private parties: always !RadioButton_UPA6
  QString Ed_15111_IdP;    // third intermediary: nation
  QString Ed_15112_Iva;    // VAT number
  QString Ed_1512_CodFisc;  // tax code
  QString Ed_15131_Den;    // company name
  QString Ed_15132_Nome;   // first name
  QString Ed_15133_Cogn;   // surname
  QString Ed_15134_Tit;    // title
  QString Ed_15135_Eori;   // EORI
  bool CheckBox_15Fis = false;  // third intermediary is a natural person
  bool CheckBox_151 = false;    // third-intermediary block
  int RadioGroup_16 = 0;  // issuing party: 0 supplier, 1 customer [CC], 2 third party [TZ]
  bool CheckBox_143_StabOrg = false;  // permanent establishment in Italy
  QString Ed_1431_Ind;
  QString Ed_1433_Cap;
  QString Ed_1434_Cit;
  QString Ed_1435_Prov;
  QString Ed_1436_Naz;
  bool CheckBox_144_RapprIt = false;  // fiscal representative in Italy
  QString Ed_14411_IdP;    // nation
  QString Ed_14412_Iva;    // VAT number
  QString Ed_1442_RagSoc;  // company name
  QString Ed_1443_Nome;
  QString Ed_1444_Cogn;
  bool CheckBox_Autofat = false;  // self-invoice, sender and recipient swapped

  // --- Not in the data text: the window's line option kept with the document type, and the
  // send count that names a resent file.
  bool CheckBox_Dett = false;
  int SpinEdit_Inv = 0;

  // --- The exchange-system data text (sDati_SdI).
  QString Edit1;           // "Tipo fattura"
  QString Edit2;           // "Tipo documento"
  QString Edit3;           // "Numero documento"
  QString Edit4;           // "Data emissione"
  QString Edit5;           // "Identificativo cliente"
  QString Edit6;           // "Imponibile/Importo"
  QString Edit7;           // "Imposta"
  QString Edit8_RifSdi;    // "Riferimento file Sdi"
  QString Edit9_Cons;      // "Consegna"
  QString Edit10_DtCons;   // "Data consegna"
  bool CheckBox_BlocXml = false;  // invoice marked incomplete: no XML file is created
  // The state list (0 "da verificare" ... 4 "Decorrenza termini"); -1 while the stored state
  // is one the list cannot show (5 "Acquisita dal SdI", 6 "Notifica di Esito"), so that it is
  // kept unless the person chooses a state.
  int ComboBox_StatoFE = 0;

  bool operator==(const DatiFatturaElettronica&) const = default;
};

}  // namespace qo
