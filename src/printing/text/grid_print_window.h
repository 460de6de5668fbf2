#pragma once

// The print-parameters window of the graphic grid print (TFormAntStGrf, "Parametri di Stampa"):
// columns to print, margins, the copied data (editable), fonts, header and final notes with
// an image, totals and column styles, the default settings of the caller's configuration name
// and the stored configurations; its actions (preview, print, PDF) close it and StampaGriglia
// runs them and shows it again; "Email" writes the PDF and opens the e-mail window at once.

#include "printing/text/grid_print.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QFont;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}

class TFormAntStGrf : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAntStGrf(QWidget* genitore = nullptr);

  enum class Azione { Nessuna, Anteprima, Stampa, Pdf };
  Azione azione = Azione::Nessuna;

  QTabWidget* PageControl1 = nullptr;
  QPushButton* BitBtn1_Ant = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn_Pdf = nullptr;
  QPushButton* BitBtn_Chiudi = nullptr;
  QPushButton* Button_Email = nullptr;
  QPushButton* Button_exp = nullptr;
  QPushButton* Button_Salva = nullptr;
  QPushButton* Button_Carica = nullptr;
  QPushButton* Button_ApriPdf = nullptr;
  // Parametri
  QSpinBox* SpinEdit1 = nullptr;  // copies
  QSpinBox* SpinEdit2 = nullptr;  // margins: left, right, top, bottom
  QSpinBox* SpinEdit3 = nullptr;
  QSpinBox* SpinEdit4 = nullptr;
  QSpinBox* SpinEdit5 = nullptr;
  QPushButton* Panel6 = nullptr;   // line colour
  QComboBox* ComboBox2 = nullptr;  // interline
  QSpinBox* SpinEdit6 = nullptr;   // block spacing
  QSpinBox* SpinEdit8 = nullptr;   // font size change
  QSlider* TrackBar1 = nullptr;    // preview zoom
  QComboBox* ComboBox_St = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton* Button_SelTutti = nullptr;
  QPushButton* Button_DeselTutti = nullptr;
  QLabel* Label_NCol = nullptr;
  QCheckBox* CheckBox_Campi = nullptr;  // "Salva" (columns to print)
  platform::GruppoRadio* RadioGroup_TpSt = nullptr;
  QPushButton* Button4_Def = nullptr;
  QPushButton* Button4_DelDef = nullptr;
  QCheckBox* CheckBox_AntAuto = nullptr;
  QCheckBox* CheckBox_MailAuto = nullptr;
  // Dati
  platform::Griglia* StringGridVis = nullptr;
  QPushButton* BitBtn6 = nullptr;     // grid font
  QCheckBox* CheckBox_mnc = nullptr;  // "Modifica dati prima riga/colonna"
  QPushButton* Button_Canc = nullptr;
  QPushButton* Button_InsRiga = nullptr;
  QCheckBox* CheckBox_Rin = nullptr;  // "Rinumera"
  QPushButton* Button_Ordina = nullptr;
  QCheckBox* CheckBox_OrdCol = nullptr;  // "Mantieni l'ordine delle colonne"
  QPushButton* Button_Tab = nullptr;
  QSpinBox* SpinEdit_MaxCar = nullptr;
  QCheckBox* CheckBox6 = nullptr;    // "Stampa griglia"
  QCheckBox* CheckBox7 = nullptr;    // "Media colonne"
  QCheckBox* CheckBox_tc = nullptr;  // "Tronca dati"
  QCheckBox* CheckBox_Tg = nullptr;  // "Taglia"
  QCheckBox* CheckBox11 = nullptr;   // "Spaziare le colonne come in tabella"
  QCheckBox* CheckBox_Pag = nullptr;
  // Intestazione
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QPushButton* BitBtn5 = nullptr;     // header font
  QCheckBox* CheckBox8 = nullptr;     // "Salva Intestazione"
  QPushButton* JvXPButton1 = nullptr;  // "Ins. Intestazione"
  QPushButton* JvXPButton2 = nullptr;  // "Cancella Int."
  QPushButton* JvXPButton4 = nullptr;  // "Cancella Dati"
  QPlainTextEdit* MemoIniz1 = nullptr;
  QPlainTextEdit* MemoIniz2 = nullptr;
  QLineEdit* Edit1 = nullptr;  // title
  QPushButton* JvXPButton8 = nullptr;  // default title
  QCheckBox* CheckBox10 = nullptr;     // "Salva" (title)
  QPushButton* JvXPButton9 = nullptr;  // titles table
  QCheckBox* CheckBoxIm2 = nullptr;    // image "Inserire"
  QLineEdit* EditIm2 = nullptr;
  QPushButton* ButtonIm2 = nullptr;    // "Sfoglia..."
  QSpinBox* SpinEditIm2x1 = nullptr;
  QSpinBox* SpinEditIm2x2 = nullptr;
  QSpinBox* SpinEditIm2y1 = nullptr;
  QSpinBox* SpinEditIm2y2 = nullptr;
  QPushButton* ButtonDefIm2 = nullptr;
  QCheckBox* CheckBox_CtrX2 = nullptr;
  QCheckBox* CheckBox_CtrY2 = nullptr;
  // Note finali
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QPushButton* BitBtn4 = nullptr;      // notes font
  QCheckBox* CheckBox9 = nullptr;      // "Salva Note finali"
  QPushButton* JvXPButton3 = nullptr;  // "Cancella Note"
  QPushButton* JvXPButton7 = nullptr;  // "Cancella Dati"
  QPlainTextEdit* MemoFine1 = nullptr;
  QPlainTextEdit* MemoFine2 = nullptr;
  // Totali
  QCheckBox* CheckBox_StTot = nullptr;
  QLineEdit* Edit_Tot = nullptr;
  QSpinBox* SpinEdit_ColTot = nullptr;
  QListWidget* CheckListBox_Tot = nullptr;
  platform::Griglia* StringGrid_ArrTot = nullptr;  // rounding of the totals
  // Stili
  QListWidget* CheckListBox_Grs = nullptr;
  QListWidget* CheckListBox_Red = nullptr;
  QListWidget* CheckListBox_Blu = nullptr;

  QString titoloDefault;
  // The caller's default settings file ("<name>.Dst").
  QString percorsoDefault;
  // Writes the PDF of the print with the window's current values; set by StampaGriglia.
  std::function<bool(const QString& percorso)> scriviPdf;

  // The controls from the parameters and the column names, and back.
  void Riempi(const ParametriStampaGriglia& p, const QStringList& nomiColonne,
              const QString& maschera);
  // False (with "interlinea errata" shown) when the interline is not a number.
  bool Leggi(ParametriStampaGriglia& p, QString& maschera) const;
  // The working grid shown on the " Dati " page, and read back.
  void MostraGrigliaLavoro(const GrigliaLavoro& g);
  GrigliaLavoro LeggiGrigliaLavoro() const;
  void AggiornaConteggio();
  void AggiornaVisibilita();
  void AggiornaArrotondamenti();

  // The window's commands.
  void InviaEmailGriglia();
  void EsportaClick();
  void SalvaInDefault();
  void CancellaDefault();
  void MemorizzaConfigurazione();
  void CaricaConfigurazione();
  void InserisciRiga();
  void CancellaRiga();
  void Rinumera();
  void OrdinaClick();
  void TagClick();
  void InserisciIntestazione();
  void ImmagineDefault();
  void SfogliaImmagine();
  void ScegliArrotondamentoRiga(int riga);

 private:
  void Chiudi(Azione a);
  void ScegliCarattere(QFont& carattere, int& colore);
  QStringList nomi_;
  QList<int> arrotondamenti_;
  QFont carattereGriglia_, carattereIntestazione_, carattereNote_;
  int coloreGriglia_ = 0, coloreIntestazione_ = 0, coloreNote_ = 0;
  int coloreLinee_ = 0x008000;
};

}  // namespace qo
