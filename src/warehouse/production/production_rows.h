#pragma once

// The articles to produce: the production work file "NfDisLav.tmp" (22 lines per article,
// one per column of the grid), the grid of the production window (23 columns, row 0 the
// titles, column 0 the row number), its rows turned into row records and back, and the
// window's parameters as one record kept among the last-used values.

#include "documents/store/document.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qo {

namespace platform {
class Griglia;
}
struct ELEM;

// Stored names, in the program's temporary folder.
inline const QString FileProduzione = QStringLiteral("NfDisLav.tmp");
inline const QString FileSospesoProduzione = QStringLiteral("AppUscDL.tmp");
// The production history, in the archives folder.
inline const QString FileStoricoProduzione = QStringLiteral("LancProd.log");

QString PercorsoFileProduzione();
QString PercorsoSospesoProduzione();

// Columns of the grid of articles to produce.
enum ColonnaProduzione {
  ColPdNumero = 0,
  ColPdCodice = 1,
  ColPdDescrizione = 2,
  ColPdQuantita = 3,
  ColPdUnita = 4,
  ColPdRifDoc = 5,
  ColPdPrimaAgg = 6,         // additional row columns 1-12: 6-17
  ColPdPrimaCategoria = 18,  // categories of kinds 6, 3, 4, 5: 18-21
  ColPdDistinta = 22,
  NumColonneProduzione = 23
};
// Lines of the work file per article (columns 1 to 22).
constexpr int RigheFileProduzionePerArticolo = 22;
// Rows the grid is made with (the title row and 300 rows) and the room kept below the rows.
constexpr int RigheGrigliaProduzione = 301;
constexpr int MarginaRigheProduzione = 100;

// The category kind shown in each of the columns 18-21, and the article field it comes from.
int TipoCategoriaColonnaProduzione(int k);   // k 0..3: 6, 3, 4, 5
int CampoCategoriaColonnaProduzione(int k);  // k 0..3: 16, 17, 18, 19

// The reference of the originating document: the first non-empty column 5 of the work file.
extern QString RifDocProduzione;

// The titles of row 0 and the row numbers of column 0.
void PreparaGrigliaProduzione(platform::Griglia& g);
// The last row with a code or a description (0 when none).
int UltimaRigaProduzione(const platform::Griglia& g);
// The last row with a code (0 when none).
int UltimaRigaConCodiceProduzione(const platform::Griglia& g);
// Grows the grid to riga + 301 rows when fewer than 100 remain below the row.
void AllargaGrigliaProduzione(platform::Griglia& g, int riga);

// Reads the work file into the grid after its last row with a code; RifDocProduzione takes
// the first column 5 read. A missing file leaves the grid as it was; false when the file is
// there but cannot be read (reported).
bool CaricaFileProduzione(platform::Griglia& g, const QString& percorso);

// Fills a row from an article (code, description, quantity when blank, unit, reference,
// additional columns, categories); an article without code is warned about.
void CompilaRigaProduzione(platform::Griglia& g, int riga, const ELEM* articolo);

// A changed cell once left: completion shortcuts, look-ups, formats.
void ControllaCellaProduzione(platform::Griglia& g, int colonna, int riga, bool tastoDigitato);

// The grid's rows up to the last used one as row records (code, description, quantity, unit,
// additional columns, categories, bill reference; VAT, cost and price from the article).
// Numbers that cannot be read are reported once under titoloErrori.
RigheDocumento GrigliaInRigheProduzione(const platform::Griglia& g,
                                        const QString& titoloErrori = QString());
// Rows written into the grid from row primaRiga on (the grid grows as needed).
void RigheInGrigliaProduzione(platform::Griglia& g, const RigheDocumento& righe, int primaRiga);

// The window's parameters (pages "Dati" and "Info").
struct ParametriProduzione {
  QString descrizione = QStringLiteral("Produzione");                  // Edit1
  int numeroProduzione = 1;                                            // SpinEdit1, "Pd" + number
  QString titoloDistinta = QStringLiteral("Distinta di Lavorazione");  // Edit2
  int numeroDistinta = 1;                                              // SpinEdit2
  QDate data;                                                          // DateTimePicker1
  int paginaDopo = 0;                                                  // ComboBox1
  int etichette = 0;                                                   // ComboBox_Etc
  QString riferimento;                                                 // Edit_Rif
  bool soloDifferenza = false;                                         // CheckBox1g
  bool giacenzaNegativa = false;                                       // CheckBox_gmz
  bool raggruppa = true;                                               // CheckBox_Raggr
  bool qtaServono = false;  // RadioButton_QtaServ (else "Ordinare")
  int livello = 12;         // Sp_Livello
  bool confezioni = false;  // CheckBox2 "x confezioni"
  bool decimali = false;    // CheckBox3 "decimali"
};
// The saved parameters, the description given by the caller when not blank, the working date.
ParametriProduzione ParametriProduzioneSalvati(const QString& descrizioneChiamante);
// Stores them among the last-used values.
void MemorizzaParametriProduzione(const ParametriProduzione& p);

// The movements' document reference: "Pd" + the number, nothing after "Pd" for 0.
QString RiferimentoProduzione(int numero);

// The default name of a list file: prefisso + the nearest description at or above the row,
// printable characters only.
QString NomeListaProduzione(const platform::Griglia& g, int riga, const QString& prefisso);

void AzzeraStatoRigheProduzione();

}  // namespace qo
