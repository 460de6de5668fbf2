#pragma once

// The e-invoice window of a document (TFormDocXml): the pages "Dati" (the blocks of
// the e-invoice data, each opened by its switch), "Errori", "Xml" (the file as a tree),
// "Testo", "Parametri" (the options kept among the last-used values) and "Altri Dati" (the
// exchange system's data and the delivery state), the bottom bar and the menu. Its controls
// show the record of the document's e-invoice data handed at opening (ImpostaDocumento): filled
// from the record by CaricaDatiFinestra and read
// back by LeggiDatiFinestra before every command and on closing. The rules it applies are
// the plain functions of document_xml_services.h.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QAction;
class QScrollArea;

namespace qo {

struct Documento;
struct DatiFatturaElettronica;

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormDocXml : public QDialog {
  Q_OBJECT

 public:
  explicit TFormDocXml(QWidget* parent = nullptr);

  // The document the window shows and changes, and the record of its e-invoice data; both
  // are kept alive by the caller while the window is open.
  void ImpostaDocumento(Documento& doc, DatiFatturaElettronica& dati);

  // The record shown in the controls, and read back from them.
  void CaricaDatiFinestra();
  void LeggiDatiFinestra();
  // Before showing: the record already prepared, the options, the saved error list, the
  // document's XML, the views.
  void PreparaFinestraDocXml();
  // On closing in modes 0 and 1: the record into the header, the options kept.
  void SalvaDatiDocXml();
  void SalvaOpzioniDocXml();
  void CaricaOpzioniDocXml();
  // The courtesy PDF of the document editor attached as the first attachment.
  void AllegaCopiaCortesia();

  void AggiornaVistaDocXml(bool soloSeMostrata);
  void AggiornaFileXmlDocXml();
  void AggiornaTastiInvioXml();
  void AggiornaTitoloDocXml();
  void AggiornaPaginaSdi();
  void CaricaAlberoXml();
  void MostraDateXml();
  void MostraNomeCliente();
  void MostraRigaTesto();
  void ChiudiDocXml(int azione);
  // The path shown in Edit_nfXml1 (empty when the document has no XML file).
  QString PercorsoMostrato() const;

 public slots:
  void BitBtn1_CreaXmlClick();
  void Button_SalvaClick() { ChiudiDocXml(10); }
  void BitBtn_StClick() { ChiudiDocXml(30); }
  void Button_DettClick() { ChiudiDocXml(-1); }
  void BitBtn2Click();
  void Button_FirmaClick();
  void Button_pecClick();
  void Button_copy2Click();
  void Button_StXmlClick();
  void ArchiviazioneClick();
  void Button_AllPdfClick();
  void Button_AggCliClick();
  void Button_IndPAClick();
  void SpeedButton_PrFileClick();
  void SpeedButton_NinvClick();
  void BitBtn_Parm_SavClick();
  void BitBtn_Parm_DelClick();
  void Button_SavXmlClick();
  void SbloccaClick();
  void RiportaDestClick();
  // Puts one of the header's additional-data answers into the current reason row.
  void ScegliDatoAggiuntivoCausale();
  void AssegnaNomeClick();
  void AggiornaPagamentiClick();
  void SpeedButton_AzzSdIClick();
  void Button_25_SelClick();
  void Button_25_VisClick();
  void Button_25_ExpClick();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CreaPaginaDati();
  void CreaPagineAltre();
  void CreaBarra();
  void CreaMenu();
  void CollegaEventi();
  platform::Griglia* GrigliaBlocco(QWidget* blocco, const char* nome, const QStringList& titoli);
  // A control of the window by its name; a name the window does not have is a programming
  // error, stopped here with the name. Each is looked up through the window's tree once and
  // remembered: filling the window asks for hundreds of them, each time a window is shown.
  template <typename T>
  T* C(const char* nome) const {
    QPointer<QObject>& ricordato = controlli_[{QLatin1String(nome), &T::staticMetaObject}];
    if (ricordato.isNull()) ricordato = findChild<T*>(QLatin1String(nome));
    T* c = static_cast<T*>(ricordato.data());
    if (c == nullptr) qFatal("TFormDocXml: controllo mancante %s", nome);
    return c;
  }
  Documento& Doc() const;
  DatiFatturaElettronica& Dati() const;
  bool Modificabile() const;
  bool Semplificata() const;

  QTabWidget* PageControl1 = nullptr;
  QScrollArea* ScrollBox2_Test = nullptr;
  QWidget* Panel5_Test = nullptr;
  QList<QGroupBox*> gruppiDati_;  // the group boxes of Panel5_Test, found once
  QPlainTextEdit* Memo_Err = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QTreeWidget* JvTreeView1 = nullptr;
  bool preparata_ = false;
  bool caricamento_ = false;
  Documento* doc_ = nullptr;
  DatiFatturaElettronica* dati_ = nullptr;
  // The controls found by C, by name and type.
  mutable QHash<std::pair<QString, const QMetaObject*>, QPointer<QObject>> controlli_;
};

}  // namespace qo
