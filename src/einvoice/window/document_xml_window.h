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

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Looked up by the name as given (no text made for it: a window filled for each document
    // of a batch asks hundreds of times); the name is copied once, when first remembered.
    const VistaControllo chiave{nome, &T::staticMetaObject};
    auto trovato = controlli_.find(chiave);
    if (trovato == controlli_.end())
      trovato =
          controlli_.emplace(ChiaveControllo{std::string(chiave.nome), chiave.tipo}, nullptr).first;
    QPointer<QObject>& ricordato = trovato->second;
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
  struct ChiaveControllo {
    std::string nome;
    const QMetaObject* tipo;
  };
  struct VistaControllo {
    std::string_view nome;
    const QMetaObject* tipo;
  };
  struct HashControllo {
    using is_transparent = void;
    std::size_t operator()(const VistaControllo& v) const noexcept {
      return std::hash<std::string_view>{}(v.nome) ^ (std::hash<const void*>{}(v.tipo) << 1);
    }
    std::size_t operator()(const ChiaveControllo& c) const noexcept {
      return (*this)(VistaControllo{c.nome, c.tipo});
    }
  };
  struct UgualeControllo {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const noexcept {
      return a.tipo == b.tipo && std::string_view(a.nome) == std::string_view(b.nome);
    }
  };
  mutable std::unordered_map<ChiaveControllo, QPointer<QObject>, HashControllo, UgualeControllo>
      controlli_;
};

}  // namespace qo
