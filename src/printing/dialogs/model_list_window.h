#pragma once

// TFormLeggiPdp " Elenco Modelli documento": the models of the archives folder and of the
// program's modules folder, filtered by family and by the tags of their names, with the
// preview of the current document through the selected model, its editing and deletion.

#include "foundation/windows/modal_window.h"
#include "printing/dialogs/model_list.h"

#include <QImage>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace qo {

struct Documento;

namespace platform {
class GruppoRadio;
}

class TFormLeggiPdp : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLeggiPdp(QWidget* genitore = nullptr);

  // The document the preview draws through the model (kept alive by the caller while the
  // window is open); none draws an empty page.
  void ImpostaDocumento(const Documento* doc) { documento_ = doc; }

  // The family choices: the sales types' plural names (cut to 12 characters) or the fixed
  // ones, then "Altri" and "Tutti".
  void ImpostaFamiglie(bool vendita);
  void ImpostaFamiglia(FamigliaModelli famiglia);
  // Fills the lists; with daTag the checked tags filter the names, else the tag list is
  // rebuilt from the names kept.
  void RiempiElenchi(bool daTag);
  // Selects a name (its bare name, any letter case) and previews it.
  void SelezionaNome(const QString& nome);
  void AnteprimaSelezionato();
  // Lays the window out for list mode or enlarged preview (AnteprimaGrande).
  void DisponiModo();
  void AggiornaTitoloTag();

  QStringList NomiCompleti() const { return nomi_; }
  QStringList NomiMostrati() const { return mostrati_; }
  // The picture of the last preview (empty when the model could not be drawn).
  QImage Anteprima() const { return anteprima_; }

  QWidget* Panel_Elenco;
  platform::GruppoRadio* RadioGroup1;  // families
  QListWidget* ListBox1;               // shown names
  QGroupBox* GroupBox_Tag;
  QListWidget* CheckListBox1;          // tags
  QCheckBox* CheckBox_Non;
  QGroupBox* GroupBox_Anteprima;
  QLabel* Image1;
  QWidget* Panel_Nav;
  QPushButton* Button_Prec;
  QPushButton* Button_Seleziona;
  QPushButton* Button_Riduci;
  QPushButton* Button_Succ;
  QWidget* Panel1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla
  QPushButton* Button_Modifica;
  QPushButton* Button_Cancella;
  QPushButton* Button_Ingrandisci;
  QPushButton* Button_Help;

  void ListBox1Click();
  void Button_PrecClick();
  void Button_SuccClick();
  void Button_IngrandisciClick();
  void Button_RiduciClick();
  void Button_ModificaClick();
  void Button_CancellaClick();
  void Button_HelpClick();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;

 private:
  void Sposta(int passo);
  void AggiornaFrecce();
  void MostraImmagine();
  QStringList TagScelti() const;

  QStringList nomi_;
  QStringList mostrati_;
  QImage anteprima_;
  const Documento* documento_ = nullptr;
  bool riempimento_ = false;
};

}  // namespace qo
