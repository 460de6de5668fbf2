#pragma once

// The page "Filconad/EDI" (TabSheet5) of the document output window: the Filconad parameters
// (edited while "Consenti la modifica dei parametri" is checked and stored by "Salva
// parametri"), the file of the document on show (view, empty or delete, mail, its folder), the
// export history, and the buttons that create the file (Button_Fil1 on the page "Documento",
// Button_Fil2 in the place of "Stampa", Button_Fil3 on this page).

#include "document_output/batch_output.h"

#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

// The first and the second format word of the page: "Filconad/Euritmo" and "Filconad" for
// type 9 with several supplier codes, "Euritmo" twice for type 9 otherwise, "Filconad" twice
// for any other type.
QString PrimaParolaFilconad(int tipo, bool piuCodici);
QString SecondaParolaFilconad(int tipo, bool piuCodici);
// The index of the "Tipo tracciato record" item of a layout type (types from 101 at
// type - 89); -1 for a type the items do not hold.
int IndiceTipoTracciato(const QStringList& voci, int tipo);
// The type of an item: the integer its first word reads.
int TipoDellaVoce(const QString& voce);

class PaginaFilconad : public QWidget {
  Q_OBJECT

 public:
  // finestra: the output window, parent of the buttons placed outside the page.
  explicit PaginaFilconad(QWidget* finestra);

  // What the page asks of its window.
  std::function<DatiUscitaDoc()> DatiFinestra;          // the run settings as the controls say
  std::function<void()> MostraPagina;                   // makes this page the current one
  std::function<bool()> PaginaVisibile;                 // the page's tab shows
  std::function<int()> TipoMail;                        // " Spedisci Email con "
  std::function<void(const DatiUscitaDoc&)> Anteprima;  // the preview (default: the engine's)

  // The controls take the settings, the layout list is filled and selects the type.
  void RiempiPagina();
  // Captions, hints and visibility from the file's existence and the parameters.
  void AggiornaPaginaFilconad();
  // Editing state of the parameters.
  void AbilitaParametriFilconad();
  // "Salva parametri": the page into the settings, stored; false when not stored.
  bool SalvaParametriFilconad();
  // Button_Fil1, Button_Fil2, Button_Fil3.
  void CreaFilconadDocumento();
  void VisualizzaFilconad();
  void AzzeraFilconad();
  void EmailFilconad();
  void ApriCartellaFilconad();
  void ScegliCartellaFilconad();
  void StoricoFilconad();
  // The full name of the Filconad file of the document on show.
  QString FileDocumento() const;

  // Outside the page: on "Documento" (GroupBox_Fil with Button_Fil1 and Button_EmailFil2) and
  // on the button panel (Button_Fil2).
  QGroupBox* GroupBox_Fil;
  QPushButton* Button_Fil1;
  QPushButton* Button_EmailFil2;
  QPushButton* Button_Fil2;
  // On the page.
  QPushButton* Button_Fil3;
  QCheckBox* CheckBox1;
  QGroupBox* GroupBox_Par;
  QLabel* Label_CodForn;
  QLineEdit* Edit2;
  QLabel* Label10;
  QLineEdit* Edit3;
  QPushButton* BitBtn_DirServer;
  QPushButton* JvXPButton9;
  QLabel* Label_Tipo;
  QComboBox* ComboBox2;
  QLabel* Label15;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox_QtaVal;
  QCheckBox* CheckBox_PiuCod;
  QLabel* Label13;
  QCheckBox* CheckBox8d;
  QCheckBox* CheckBox8o;
  QPushButton* BitBtn7;
  QPushButton* BitBtn1;
  QPushButton* BitBtn4;
  QPushButton* BitBtn6;
  QLabel* Label12;
  QPushButton* BitBtn9;
  QPushButton* BitBtn10;
  QPushButton* Button_EmailFil1;
  QPushButton* BitBtn11;
  QPushButton* BitBtn12;

 private:
  int TipoScelto() const;
  bool Modifica() const;
  QString W1() const;
  QString W2() const;
  void ApriTracciati();
};

}  // namespace qo
