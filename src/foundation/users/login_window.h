#pragma once

// The login dialog TFormPassWord ("Controllo"): user name, password, the boxes
// "Amministratore" and "Ricordati", the workstation and the company.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

class TFormPassWord : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPassWord(QWidget* genitore = nullptr);

  // Fills the dialog for the given name: the fields, the two boxes and the two labels.
  void Prepara(const QString& nome);

  QLabel* Label1;        // "Nome Utente"
  QLabel* Label2;        // "Password"
  QLineEdit* Edit1;      // name
  QLineEdit* Edit2;      // password, shown masked
  QCheckBox* CheckBox1;  // "Amministratore"
  QCheckBox* CheckBox2;  // "Ricordati"
  QLabel* Label_Ut;      // workstation in network mode
  QLabel* Label_Az;      // company
  QPushButton* BitBtn1;  // "OK"
  QPushButton* BitBtn2;  // "Annulla"

 public slots:
  void CheckBox1Click();
  void BitBtn1Click();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;
  void FormShow();

 private:
  QString nomeDato_;  // the name the dialog was opened with
};

// The login dialog: true when confirmed, and then nome and password hold the fields
// trimmed and in capitals, RicordaUtenteOk and AccessoAmministratoreOk the two boxes.
// Cancelling answers false and changes nothing else; password is cleared and
// AccessoAmministratoreOk is false in either case until confirmed.
bool ChiediPasswordUtente(QString& nome, QString& password);

}  // namespace qo
