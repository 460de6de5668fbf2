#pragma once

// The EURITMO sender data of the user's company (file Mitt_EDI.dat in the company's archives
// folder) and the three correspondence lists that say which additional header datum holds
// each EDI datum of a message.

#include <QString>
#include <QStringList>

#include <array>

namespace qo {

inline const QString FileMittenteEdi = QStringLiteral("Mitt_EDI.dat");
inline const QString MarcaFineMittenteEdi = QStringLiteral("ScNfilVx9Ukj");
inline const QString VersioneMittenteEdi = QStringLiteral("v.1");

// Message kinds.
enum TipoMessaggio { MessaggioInvoic = 0, MessaggioDesadv = 1, MessaggioOrders = 2 };

// The sender data: the two qualifier choices (item indexes of ComboBox_Edi_Mitt_2 and
// ComboBox_Edi_CodNad) and the texts of the edit boxes.
struct DatiMittenteEdi {
  int QualificatoreMittente = 0;  // ComboBox_Edi_Mitt_2
  QString Edit_Edi_Mitt_1;        // sender identifier
  QString Edit_RAGSOCF;
  QString Edit_INDIRF;
  QString Edit_CITTAF;
  QString Edit_PROVF;
  QString Edit_CAPF;
  QString Edit_NAZIOF;
  QString Edit_PIVANAZF;
  QString Edit_TRIBUNALE;
  QString Edit_LICIMPEXP;
  QString Edit_CCIAA;
  QString Edit_CAPSOC;
  QString Edit_PIVAINT;
  QString Edit_CODFISC;
  QString Edit_TELEFONO;
  QString Edit_TELEFAX;
  QString Edit_TELEX;
  QString Edit_EMAIL;
  QString Edit_Edi_CodNad;      // supplier-party identifier
  int QualificatoreCodNad = 1;  // ComboBox_Edi_CodNad

  bool operator==(const DatiMittenteEdi&) const = default;
};

// The edit boxes of the sender data in the order of the file's lines 2 to 20: the member, the
// control's name and its label.
struct CampoMittenteEdi {
  QString DatiMittenteEdi::*campo;
  const char* nome;
  const char* etichetta;
};
const std::array<CampoMittenteEdi, 19>& CampiMittenteEdi();

// The sender data and the column-1 values of the three correspondence grids (INVOIC, DESADV,
// ORDERS), as Mitt_EDI.dat holds them. letteVersione: a version line was read (the grids'
// blocks follow it); without it the grids take the default lists.
struct FileMittenteEdiDati {
  DatiMittenteEdi mittente;
  std::array<QStringList, 3> griglie;
  bool versioneLetta = false;
};

// Labels and default additional-datum numbers of EDI datum k (1-based) of a message kind;
// empty and 0 outside. NumeroDatiEdi: 10 for INVOIC, 4 for the others.
QString NomeDatoAggInvoic(int k);
QString NomeDatoAggDesadv(int k);
QString NomeDatoAggOrders(int k);
int NumDatoAggInvoic(int k);
int NumDatoAggDesadv(int k);
int NumDatoAggOrders(int k);
int NumeroDatiEdi(int tipo);
QString NomeDatoAggEdi(int tipo, int k);
int NumDatoAggEdi(int tipo, int k);
// The default list of a kind as the grid's column-1 values ("1", "2", ...).
QStringList CorrispondenzeDefaultEdi(int tipo);
// The default list of a kind as stored: each number followed by "|".
QString ListaCorrispondenzeDefaultEdi(int tipo);

// The qualifier texts of the two choices: sender 1 "EN", 2 "14", any other "ZZ"; supplier
// party 1 "VA", 2 "91", 3 "92", 4 "ZZ", any other "14".
QString QualificatoreMittenteEdi(int indice);
QString QualificatoreCodNadEdi(int indice);

// Reads the file: a file that cannot be opened leaves everything empty and the grids at
// their defaults. Bad integers are reported once at the end (SegnalaDatiErrati).
FileMittenteEdiDati CaricaMittenteEdi(const QString& nomeFile);
// Writes the file whole (a crash or a full disk never leaves half a file); false, with an
// error shown, when it could not be written.
bool SalvaMittenteEdi(const QString& nomeFile, const FileMittenteEdiDati& dati);
// The file's full path in the company's archives folder.
QString PercorsoMittenteEdi();

// The correspondence list of a kind as kept in the shared settings (TracciatoEdiInvoic,
// TracciatoEdiDesadv, TracciatoEdiOrders); the default list while none was ever saved.
QString CorrispondenzeEdi(int tipo);
// Reloads the shared settings, stores the three lists from the grids' column-1 values (each
// "|"-terminated) and saves the settings; false when they could not be saved.
bool SalvaCorrispondenzeEdi(const std::array<QStringList, 3>& griglie);

}  // namespace qo
