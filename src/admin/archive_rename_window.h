#pragma once

// The window that renames an archive (mode 1), duplicates it (mode 2) or copies chosen
// elements of the fourth registry into another archive through a field correspondence
// (mode 3). The operations themselves are in archive_rename.h.

#include "foundation/windows/modal_window.h"

#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qo {

struct RecArchivio;
namespace platform {
class Griglia;
}

class TFormDuplicaArch : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormDuplicaArch(int modo, QWidget* genitore = nullptr);
  ~TFormDuplicaArch() override;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QLabel* StaticText1;
  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPushButton* Button1n;
  QPushButton* Button2n;
  QCheckBox* CheckBox1;
  platform::Griglia* StringGrid1;
  platform::Griglia* StringGrid2;
  QPushButton* BitBtn1n;
  QPushButton* BitBtn2n;
  QPushButton* BitBtn3n;
  QPushButton* JvXPButton6;

  int Modo() const { return modo_; }
  bool Confermato() const { return confermato_; }
  // The destination was chosen with the file choice, which asked before taking an existing
  // name (modes 1 and 2), and has not been edited since.
  bool SostituzioneConfermata() const;
  // Mode 3: the destination archive read when the correspondence table was built.
  RecArchivio* Destinazione() const { return destinazione_.get(); }
  // The correspondence read from the table (entry i for destination field i, up to 240);
  // errore is set by a bad number.
  std::vector<int> LeggiCorrispondenza(bool& errore) const;

  void AggiornaPulsanti();
  void CorrispondenzaCampi();
  void ControllaRiga(int riga);

 public slots:
  void BitBtn1Click();
  void Button1Click();
  void Button2Click();
  void Edit1Exit();
  void TabSheet2Show();
  void StringGrid1Click();

 protected:
  void FormShow() override;

 private:
  void ImpostaLarghezze();
  QString ScegliArchivio(const QString& titolo, const QString& nome, bool salva);

  int modo_;
  bool confermato_ = false;
  bool nomiCambiati_ = true;
  QString destinazioneScelta_;
  std::unique_ptr<RecArchivio> destinazione_;
};

}  // namespace qo
