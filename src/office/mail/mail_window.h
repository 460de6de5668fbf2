#pragma once

// The e-mail window (TFormEmail): the one window through which the program composes and
// sends mail, and where the person sets up the three mail accounts on its account page.
// Its rules (the attachment-name tag, the page and button states) are plain functions below;
// the sending is mail_sending.h's.

#include "documents/types/document_type_codes.h"
#include "foundation/windows/modal_window.h"
#include "office/mail/mail_sending.h"
#include "office/mail_account_defaults.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace qo {

struct ELEM;
struct RecArchivio;

// The attachment-name tag of the subject: " (" + the first attachment's name without folder
// and extension + ")"; the toggle removes it when present, else appends it.
QString EtichettaAllegato(const QStringList& allegati);
QString TogliNomeAllegato(const QString& oggetto, const QStringList& allegati);
QString CommutaNomeAllegato(const QString& oggetto, const QStringList& allegati);
// The attachments text ("|"-terminated fields) as one path per line.
QStringList AllegatiDaTesto(const QString& testo);
// The caption of the attachments frame by method.
QString CaptionAllegati(int metodo);

// The registry element the window takes when its caller passes none: ElementoEmail and
// ArchivioEmail (registry/services/mail_reference.h).

// The window; 0 or 1 (also left in EsitoInvioEmail). See the Interfaces of the mail window.
int ApriFinestraEmail(const QString& a, const QString& cc, const QString& ccn,
                      RecArchivio* archivio, ELEM* elemento, int tipo, bool paginaAccount,
                      bool salta, const QString& fileDatiEmail, const QString& allegati,
                      const QString& corpo, const QString& oggetto, int tipoDoc = TipoDocFattura);
class TFormEmail;
// After the window closes: the shared settings (attachment name, second certified account,
// archiving for the kind, cc and ccn shown).
void MemorizzaImpostazioniEmail(const TFormEmail& finestra, int tipo);
// A recipient and a body only, ordinary mail.
int InviaTestoEmail(const QString& a, const QString& corpo);

class TFormEmail : public FinestraModale {
  Q_OBJECT

 public:
  TFormEmail(int tipo, bool paginaAccount, QWidget* genitore = nullptr);

  // The registry element whose data the mail models merge ("Modelli"); none hides the button.
  void ImpostaElementoModelli(RecArchivio* archivio, ELEM* elemento);
  // The addresses "A", "Cc", "Ccn" and the "Ccn" tick, over those the data file gave.
  void ImpostaDestinatari(const QString& a, const QString& cc, const QString& ccn, bool ccnOk);
  // Fills the sending page and the account page (opening steps 3 to 10).
  void Prepara(const QString& a, const QString& cc, const QString& ccn, bool salta, bool modelli,
               const QString& fileDatiEmail, const QStringList& allegati, const QStringList& corpo,
               const QString& oggetto);
  // The message as the sending page holds it.
  DatiEmail Dati() const;
  // The document type whose default texts a mail-data file that cannot be read gives.
  void ImpostaTipoDocumento(int tipoDoc) { tipoDoc_ = tipoDoc; }
  // The account page read back, and filled.
  PaginaAccount LeggiPaginaAccount() const;
  void MostraPaginaAccount(const PaginaAccount& p);
  void AggiornaStati();
  int Risultato() const { return risultato_; }
  // The bulk mail keeps the last subject sent, so that the same subject sent again is asked.
  bool mantieniUltimoOggetto = false;
  QStringList Allegati() const;

 public slots:
  void BitBtn_InviaClick();
  void BitBtn_ChiudiClick();
  void BitBtn_SaltaClick();
  void Button_LeggiClick();
  void Button_SalvaClick();
  void Button_DefaultClick();
  void Button_AggiungiClick();
  void Button_SvuotaClick();
  void Button_NomeAllegatoClick();
  void Button_SalvaAccountClick();
  void Button_CopiaDatiClick();
  void Button_FileCaClick();
  void Button_IncollaDatiClick();
  void Button_RipristinaClick();
  void Button_CompletaClick();
  void Button_CompletaImapClick();
  void Button_StoricoClick();
  void BitBtn_ModelliClick();

 private:
  void LeggiFileEmail(const QString& file);
  void TastoRapido(int i);
  void SceltaTastoRapido(int i);

  int tipo_;
  int tipoDoc_ = TipoDocFattura;
  bool paginaAccount_;
  int risultato_ = 0;
  QString fileDatiEmail_;
  int annoDocumento_ = 0;
  RecArchivio* archivioModelli_ = nullptr;
  ELEM* elementoModelli_ = nullptr;

 public:
  QTabWidget* PageControl1;
  QWidget* TabInvio;
  QWidget* TabAccount;
  QWidget* TabParametri;
  QLineEdit* Edit_A;
  QCheckBox* CheckBox_Cc;
  QLineEdit* Edit_Cc;
  QCheckBox* CheckBox_Ccn;
  QLineEdit* Edit_Ccn;
  QLineEdit* Edit_Oggetto;
  QTextEdit* Memo_Corpo;
  QListWidget* ListBox_Allegati;
  QGroupBox* GroupBox_Allegati;
  QPushButton* BitBtn_Invia;
  QPushButton* BitBtn_Chiudi;
  QPushButton* BitBtn_Salta;
  QPushButton* BitBtn_Modelli;
  QPushButton* Button_Leggi;
  QPushButton* Button_Salva;
  QPushButton* Button_Default;
  QPushButton* Button_Aggiungi;
  QPushButton* Button_Svuota;
  QPushButton* Button_Anteprima;
  QPushButton* Button_NomeAllegato;
  QCheckBox* CheckBox_NomeAllegato;
  QSpinBox* SpinEdit_Anno;
  QGroupBox* GroupBox_TastiRapidi;
  QPushButton* TastiRapidi[5];
  QPushButton* SceltaTasti[5];
  QString fileTasti_[5];
  QString tastiLetti_;
  // Account page.
  QCheckBox* CheckBox_Modifica;
  QRadioButton* RadioMetodo[4];
  QGroupBox* GroupBox_Account;
  QGroupBox* GroupBox_Imap;
  QGroupBox* GroupBox_Mapi;
  QLabel* Label_Shell;
  QLineEdit* Edit_Mail;
  QLineEdit* Edit_Nome;
  QLineEdit* Edit_Utente;
  QLineEdit* Edit_Password;
  QCheckBox* CheckBox_Visualizza;
  QComboBox* ComboBox_Provider;
  QComboBox* ComboBox_Smtp;
  QComboBox* ComboBox_Porta;
  QComboBox* ComboBox_SslVersione;
  QComboBox* ComboBox_SslModo;
  QComboBox* ComboBox_UsaTls;
  QLineEdit* Edit_FileCa;
  QPushButton* Button_FileCa;
  QComboBox* ComboBox_Imap;
  QLineEdit* Edit_PortaImap;
  QComboBox* ComboBox_ImapVersione;
  QComboBox* ComboBox_ImapModo;
  QComboBox* ComboBox_ImapUsaTls;
  QSpinBox* SpinEdit_Mapi;
  QPushButton* Button_SalvaAccount;
  QPushButton* Button_CopiaDati;
  QPushButton* Button_IncollaDati;
  QPushButton* Button_Ripristina;
  QPushButton* Button_Completa;
  QPushButton* Button_CompletaImap;
  // Parameters page.
  QCheckBox* CheckBox_SecondaPec;
  QCheckBox* CheckBox_Archivia;

 private:
  bool visualizzaOfferto_ = false;
};

}  // namespace qo
