#pragma once

// The question window: one small modal window for every message and yes/no question.
// It is created for each call and freed after it (see messages.cpp).

#include <QDialog>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

namespace qo {

class TFormDomand : public QDialog {
  Q_OBJECT

 public:
  // Icon kinds of MostraIconaDomanda.
  enum TipoIcona { IconaDomanda = 0, IconaInformazione = 1, IconaAvviso = 2, IconaErrore = 3 };

  explicit TFormDomand(QWidget* genitore = nullptr);

  // The caption and the text of the message or question (before PreparaMessaggio, whose icon
  // follows the text).
  void ImpostaTesto(const QString& caption, const QString& testo);
  // "Non visualizzare più questo messaggio" was ticked.
  bool NonVisualizzarePiu() const;
  // Sets up the window for a question: Si and No, Tutti and Annulla on request, closed
  // up to the right; the question icon; "Messaggio letto" hidden and ticked.
  void PreparaDomanda(bool tutti, bool annulla);
  // Sets up the window for a message: one centred "&Ok"; the icon chosen from the text;
  // "Messaggio letto" shown and unticked only with conferma.
  void PreparaMessaggio(bool conferma);
  // Shows "Non visualizzare più questo messaggio", unticked, when requested.
  void PreparaDisattivabile(bool disattivabile);

  // Shows one icon: 0 question, 1 information, 2 warning, 3 error.
  void MostraIconaDomanda(int tipo);
  // "&Si"/"&Ok" is enabled exactly while "Messaggio letto" is ticked.
  void AbilitaOkDomanda();
  // Passes caption, buttons and boxes through the text hooks when translation is on.
  void TraduciDomanda();

  QLabel* Label1;
  QLabel* Image1_pi;
  QLabel* Image_Ok;
  QLabel* Image_fr;
  QLabel* Image_Er;
  QFrame* Panel1n;
  QPushButton* Button1_si;
  QPushButton* Button2_no;
  QPushButton* Button3_tutti;
  QPushButton* Button4_annulla;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;

 public slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void CheckBox1Click();

 protected:
  void showEvent(QShowEvent* evento) override;
  void FormShow();

 private:
  QSpacerItem* spazioSinistra_;
  QSpacerItem* spazioDestra_;
  QHBoxLayout* rigaPulsanti_;
};

// The icon a message shows for its text: error when the upper-cased text contains
// "ERROR", else warning when it contains "ATTENZION", else information.
int IconaPerTesto(const QString& testo);

}  // namespace qo
