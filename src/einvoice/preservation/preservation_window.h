#pragma once

// The preservation window (TFormShaXml): the invoices of a year chosen for a batch, the
// deposit report and the index of the archival package, their signature and time stamp
// through the signature window, the recording of the time-validated file as the last phase
// of the invoices written into the index, the year's preservation manual and the phase
// records that belong to no listed invoice.

#include "documents/store/document.h"
#include "einvoice/preservation/preservation.h"
#include "foundation/windows/modal_window.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace qo {

namespace platform {
class Griglia;
}

// The preservation of the invoices of a type (1 sales, 5 purchases) of a year (0: the working
// year): shows the window modally and saves the manager settings when they changed. The
// editor's current document is not touched.
void ApriConservazioneDocumenti(int tipoDocumento, int anno);

class TFormShaXml : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormShaXml(int tipoDocumento, int anno = 0, QWidget* parent = nullptr);

  // The manager settings as the window holds them, and whether any changed.
  bool ImpostazioniCambiate() const;
  void SalvaImpostazioni() const;

  int Passo() const;
  const std::vector<RigaConservazione>& Righe() const { return righe_; }
  // The batch's values from the window's fields.
  LottoConservazione Lotto() const;
  QString PercorsoIndice() const;
  QString PercorsoRapporto() const;
  // The document the signature window opens on for the index: the type and year preserved.
  Documento DocumentoFirma() const;

 public slots:
  void RicercaClick();
  void CreaRapportoClick();
  void CreaIndiceClick();
  void FirmaIndiceClick();
  void MarcaTemporaleClick();
  void ArchiviaIndiceClick();
  void AvantiClick();

 protected:
  void FormShow() override;
  // The two path columns keep 60% of the grid's width.
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CreaControlli();
  void CollegaEventi();
  void PreparaFinestraConservazione();
  void AggiornaIntervalloNumeri(bool forza);
  void ApplicaRegolaSerie();
  void AggiornaVisibilitaConservazione();
  void AggiornaNomiFile();
  void CambiaAnno();
  QString LettereSerie() const;
  bool VoceSpuntata() const;
  std::vector<int> RigheSpuntate() const;
  std::vector<DocumentoConservazione> DocumentiSpuntati() const;
  void VaiAPasso(int passo);
  void VediFile(bool indice);
  void ScegliFile(bool indice);
  bool LeggiManualeConservazione(const QString& nome);
  void CreaManualeConservazione();
  void ControllaDuplicatiCdx(bool messaggio);
  void AdattaColonne();

  int tipo_;
  int annoDoc_;  // the year whose invoices are preserved
  std::vector<RigaConservazione> righe_;
  int ultimoAnno_ = -1;  // the year and series of the last number-range update
  int ultimaSerie_ = -1;
  QString manuale_;      // the manual loaded (empty: none)
  bool caricamento_ = false;
  // The manager settings as they were when the window opened.
  QString cognome0_, nome0_, ente0_;
  bool fisica0_ = true, xml0_ = true;

  QTabWidget* pagine_ = nullptr;
  QLineEdit* anno_ = nullptr;
  QCheckBox* tutti_ = nullptr;
  QLineEdit* daN_ = nullptr;
  QLineEdit* aN_ = nullptr;
  QLabel* etDaN_ = nullptr;
  QLabel* etAN_ = nullptr;
  QComboBox* serie_ = nullptr;
  QCheckBox* bollettario_ = nullptr;
  QCheckBox* piuBollettari_ = nullptr;
  QGroupBox* gruppoBollettari_ = nullptr;
  QListWidget* listaBollettari_ = nullptr;
  QCheckBox* lottoOk_ = nullptr;
  QSpinBox* lotto_ = nullptr;
  QCheckBox* soloEl_ = nullptr;
  QCheckBox* duplicati_ = nullptr;
  QGroupBox* gruppoElenco_ = nullptr;
  platform::Griglia* griglia_ = nullptr;
  QLabel* messaggio_ = nullptr;
  QGroupBox* gruppoCheck_ = nullptr;
  QListWidget* checkList_ = nullptr;
  // Step 2.
  QLineEdit* dataCreazione_ = nullptr;
  QLineEdit* ora_ = nullptr;
  QLineEdit* minuti_ = nullptr;
  QLineEdit* produttore_ = nullptr;
  QLineEdit* nomeRapporto_ = nullptr;
  QPlainTextEdit* testoRapporto_ = nullptr;
  // Step 3.
  QLineEdit* dataChiusura_ = nullptr;
  QLineEdit* nomeIndice_ = nullptr;
  QLabel* etValidazione_ = nullptr;
  QLineEdit* fileValidazione_ = nullptr;
  QCheckBox* indiceXml_ = nullptr;
  QLineEdit* ente_ = nullptr;
  QLineEdit* nomeResp_ = nullptr;
  QLineEdit* cognomeResp_ = nullptr;
  QCheckBox* personaFisica_ = nullptr;
  QPlainTextEdit* testoIndice_ = nullptr;
  // Step 4.
  QGroupBox* gruppoManuale_ = nullptr;
  QTextEdit* manualeTesto_ = nullptr;
  QCheckBox* modificaAnteprima_ = nullptr;
  QPushButton* salvaManuale_ = nullptr;
  QPushButton* stampaManuale_ = nullptr;
  QPushButton* apriManuale_ = nullptr;
  // Step 5.
  QListWidget* listaCdx_ = nullptr;
  QLabel* etCdx_ = nullptr;
  QCheckBox* tuttiAnni_ = nullptr;
  // The bottom panel.
  QPushButton* ricerca_ = nullptr;
  QPushButton* creaRapporto_ = nullptr;
  QPushButton* creaIndice_ = nullptr;
  QPushButton* firmaIndice_ = nullptr;
  QPushButton* marcaTemporale_ = nullptr;
  QPushButton* archivia_ = nullptr;
  QPushButton* avanti_ = nullptr;
};

}  // namespace qo
