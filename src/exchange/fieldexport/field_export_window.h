#pragma once

// The window shared by the exports laid out by field specifications: a top panel of buttons,
// the pages "Parametri", "Specifiche", one page per source table and "Riepilogo", over one
// EsportazioneCampi engine. A variant's window derives from it, adds its own controls and
// gives the export button's run (Esporta).

#include "exchange/export_file_choice.h"
#include "exchange/fieldexport/field_export_engine.h"
#include "foundation/windows/modal_window.h"

#include <map>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class QGroupBox;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class FinestraCampi : public FinestraModale, public ControlliFileTesto {
  Q_OBJECT

 public:
  // chiave: the saved-configurations key ("~24" for summaries); fileUltima: the "Ultima"
  // parameter file of the window.
  FinestraCampi(QWidget* genitore, const char* nome, const QString& caption,
                EsportazioneCampi& motore, const QString& chiave, const QString& fileUltima);

  EsportazioneCampi& Motore() { return motore_; }
  // The page of each source table is made once the engine's tables are set up.
  void CreaPagineTabelle();
  // Controls from the engine, and back (settings and grids).
  void RiempiDaMotore();
  void LeggiInMotore();
  // The parameter file in use ("Ultima" or a named one), shown in Label_nf.
  void ImpostaFileInUso(const QString& percorso);
  QString FileInUso() const { return fileInUso_; }
  // Shows the groups the settings allow.
  void AggiornaVisibilita();

  // Top panel.
  QWidget* Panel1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Chiudi"
  QPushButton* BitBtn2 = nullptr;  // "Esporta"
  QPushButton* Button_ConNome = nullptr;
  QPushButton* Button_Leggi = nullptr;
  QPushButton* Button_Salva = nullptr;
  QPushButton* Button_Azzera = nullptr;
  QPushButton* Button_CancRiga = nullptr;
  QPushButton* Button_Allinea = nullptr;
  QPushButton* Button_TipoDato = nullptr;
  QPushButton* Button_Trasf = nullptr;
  QPushButton* Button_OptCol = nullptr;
  QPushButton* Button_ApriPdf = nullptr;
  QLabel* Label_nf = nullptr;
  QTabWidget* PageControl1 = nullptr;
  // "Parametri" (its shared controls from ControlliFileTesto).
  QWidget* TabSheet_Par = nullptr;
  QPushButton* Button_Sfoglia = nullptr;
  QPushButton* Button_Cartella = nullptr;
  platform::GruppoRadio* RadioGroup_Cat = nullptr;
  // "Specifiche".
  QWidget* TabSheet_Spec = nullptr;
  platform::Griglia* StringGrid7_Spec = nullptr;
  QCheckBox* CheckBox_ImpSpec = nullptr;
  QCheckBox* CheckBox_SpCli = nullptr;  // "Visualizza anche nelle altre schede"
  QGroupBox* GroupBox_Imp = nullptr;
  QPlainTextEdit* Memo_Spec = nullptr;
  QPushButton* Button_LeggiSpec = nullptr;
  QPushButton* Button_Incolla = nullptr;
  QPushButton* Button_CancMemo = nullptr;
  QPushButton* Button_Importa = nullptr;
  QPushButton* Button_AzzeraSpec = nullptr;
  QPushButton* Button_AggRighe = nullptr;
  platform::GruppoRadio* RadioGroup3sp = nullptr;
  platform::GruppoRadio* RadioGroup2sp = nullptr;
  platform::GruppoRadio* RadioGroup1_ImpCol = nullptr;
  // "Riepilogo".
  QWidget* TabSheet_Riep = nullptr;
  platform::Griglia* StringGrid6_Riep = nullptr;
  // The grid of each source table by its number, and the copies of the specifications list
  // beside them.
  std::map<int, platform::Griglia*> griglie;
  std::map<int, platform::Griglia*> copieSpecifiche;
  std::map<int, QCheckBox*> caselleNascondi;  // "Nascondi" beside each copy
  QPushButton* Button_InsCost = nullptr;      // "Inserisci nella Tabella Costanti"

 public slots:
  virtual void Esporta() {}
  void Button_ConNomeClick();
  void Button_LeggiClick();
  void Button_SalvaClick();
  void Button_AzzeraClick();
  void Button_CancRigaClick();
  void Button_AllineaClick();
  void Button_TipoDatoClick();
  void Button_TrasfClick();
  void Button_OptColClick();
  void Button_ApriPdfClick();
  void Button_SfogliaClick();
  void Button_CartellaClick();
  void Button_ImportaClick();
  void Button_InsCostClick();

 protected:
  // The table and row of the current cell of a source table; false elsewhere.
  bool CellaCorrente(int& tabella, int& riga, int& colonna) const;
  void RiempiGriglia(int tabella);
  void RiempiSpecifiche();
  void RiempiRiepilogo();
  void AggiornaPulsantiCella();
  void CellaModificata(int tabella, int riga, int colonna);
  // Every grid takes the program's grid look.
  void FormShow() override;

  EsportazioneCampi& motore_;
  QString chiave_;
  QString fileUltima_;
  QString fileInUso_;
  bool riempimento_ = false;
  bool tutteColonne_ = true;
};

}  // namespace qo
