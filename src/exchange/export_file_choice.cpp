/*
 * Builds the text-export controls of a page, moves their values to and from a settings record, and
 * fills the name and folder boxes from the user's choices. CreaControlliFileTesto must run first:
 * the control pointers start null and the other methods use them without a check. RiempiFileTesto
 * and LeggiFileTesto mirror each other, so a setting added to one belongs in the other. The
 * controls hold the state between calls; the methods are const because they change the controls
 * and not the pointers.
 */
#include "exchange/export_file_choice.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace qo {

ControlliFileTesto::PulsantiScelta ControlliFileTesto::CreaControlliFileTesto(
    QWidget* pagina, const char* nomeSceltaFile, const char* nomeSceltaCartella,
    bool titoliSpaziati) {
  using platform::CreaControllo;
  using platform::GruppoRadio;
  // Used for three of the group titles; RadioGroup1_Tp's title stays the same whatever
  // titoliSpaziati says.
  const auto titolo = [titoliSpaziati](const char* testo) {
    const QString t = QString::fromUtf8(testo);
    return titoliSpaziati ? QLatin1Char(' ') + t + QLatin1Char(' ') : t;
  };
  PulsantiScelta pulsanti;
  Label1 = CreaControllo<QLabel>(
      pagina, "Label1",
      QStringLiteral("Nome da dare al file di testo che conterrà i dati esportati"));
  Edit1 = CreaControllo<QLineEdit>(pagina, "Edit1");
  pulsanti.file = CreaControllo<QPushButton>(pagina, nomeSceltaFile, QStringLiteral("Sfoglia ..."));
  Label2 =
      CreaControllo<QLabel>(pagina, "Label2", QStringLiteral("Cartella dove esportare i dati"));
  Edit2 = CreaControllo<QLineEdit>(pagina, "Edit2");
  pulsanti.cartella = CreaControllo<QPushButton>(pagina, nomeSceltaCartella, QStringLiteral("..."));
  // The item order is part of the stored settings: 0 is delimited and 1 fixed width, and
  // AggiornaVisibilitaFileTesto tests for 0.
  RadioGroup1_Tp = new GruppoRadio(
      pagina, "RadioGroup1_Tp", QStringLiteral("Riga testo dell'archivio su disco"),
      {QStringLiteral("Delimitata. I campi sono separati con un carattere (tabulazione ecc.)"),
       QStringLiteral("A larghezza fissa. I campi sono allineati in colonne utilizzando spazi.")});
  RadioGroup3_Del = new GruppoRadio(pagina, "RadioGroup3_Del", titolo("Delimitatore di campo"),
                                    VociDelimitatoreEsportazione, 3);
  RadioGroup2_Qu = new GruppoRadio(pagina, "RadioGroup2_Qu", titolo("Qualificatore di testo"),
                                   VociQualificatoreEsportazione, 3);
  // In the field export, "1.234,5" becomes "1234,5" with item 1 and "1234.5" with item 2.
  RadioGroup5_Nm = new GruppoRadio(
      pagina, "RadioGroup5_Nm", titolo("Trasformare i campi Numerici"),
      {QStringLiteral("no"), QStringLiteral("si, con la sola virgola per i decimali"),
       QStringLiteral("si, con il solo punto per i decimali")});
  CheckBox2 = CreaControllo<QCheckBox>(pagina, "CheckBox2",
                                       QStringLiteral("Esportare anche i nomi dei campi"));
  CheckBox1 = CreaControllo<QCheckBox>(pagina, "CheckBox1",
                                       QStringLiteral("Utilizza sempre lo stesso nome file"));
  CheckBox_ExpStd = CreaControllo<QCheckBox>(pagina, "CheckBox_ExpStd",
                                             QStringLiteral("Esportazione Standard (excel)"));
  return pulsanti;
}

void ControlliFileTesto::RiempiFileTesto(const ImpostazioniFileTesto& imp) const {
  Edit1->setText(imp.nomeFile);
  Edit2->setText(imp.cartella);
  RadioGroup1_Tp->ImpostaItemIndex(imp.tipoRiga);
  RadioGroup2_Qu->ImpostaItemIndex(imp.qualificatore);
  RadioGroup3_Del->ImpostaItemIndex(imp.delimitatore);
  RadioGroup5_Nm->ImpostaItemIndex(imp.numerici);
  CheckBox2->setChecked(imp.nomiCampi);
  CheckBox1->setChecked(imp.stessoNome);
  CheckBox_ExpStd->setChecked(imp.standard);
}

// Hidden groups are read too, so their choices survive while the standard export is ticked. Fields
// of imp without a control here keep their values.
void ControlliFileTesto::LeggiFileTesto(ImpostazioniFileTesto& imp) const {
  imp.nomeFile = Edit1->text();
  imp.cartella = Edit2->text();
  imp.tipoRiga = std::max(RadioGroup1_Tp->ItemIndex(), 0);
  imp.qualificatore = std::max(RadioGroup2_Qu->ItemIndex(), 0);
  imp.delimitatore = std::max(RadioGroup3_Del->ItemIndex(), 0);
  imp.numerici = std::max(RadioGroup5_Nm->ItemIndex(), 0);
  imp.nomiCampi = CheckBox2->isChecked();
  imp.stessoNome = CheckBox1->isChecked();
  imp.standard = CheckBox_ExpStd->isChecked();
}

// The result comes from the check box and not from the widgets' visibility, so it holds even
// before the page is on screen. With the box clear and row type 1, three groups show and the
// qualifier hides.
bool ControlliFileTesto::AggiornaVisibilitaFileTesto() const {
  const bool libero = !CheckBox_ExpStd->isChecked();
  RadioGroup1_Tp->setVisible(libero);
  RadioGroup3_Del->setVisible(libero);
  RadioGroup5_Nm->setVisible(libero);
  RadioGroup2_Qu->setVisible(libero && RadioGroup1_Tp->ItemIndex() == 0);
  return libero;
}

void ControlliFileTesto::ScegliFileEsportazione(const QString& partenza) const {
  const QString scelto =
      platform::Porta().ScegliFileDaAprire(Label1->text(), partenza, FiltroFileEsportazione);
  if (scelto.isEmpty()) return;
  const QString percorso = AggiungiEstensione(scelto, QStringLiteral("txt"));
  // A choice of "/dati/righe" gives "righe.txt" in Edit1 and "/dati" in Edit2. A bare name must
  // skip this branch, because QFileInfo::path() would return "." and overwrite the folder.
  if (percorso.contains(QLatin1Char('/'))) {
    const QFileInfo info(percorso);
    Edit1->setText(info.fileName());
    Edit2->setText(info.path());
  } else {
    Edit1->setText(percorso);
  }
}

void ControlliFileTesto::ScegliCartellaEsportazione() const {
  const QString scelta = ScegliCartella(Edit2->text(), Label2->text());
  if (!scelta.isEmpty()) Edit2->setText(scelta);
}

// A folder made only of blanks counts as empty; the trimming affects the result and leaves Edit2's
// text alone.
QString ControlliFileTesto::CartellaEsportazione() const {
  const QString cartella = Edit2->text().trimmed();
  return cartella.isEmpty() ? CartellaScambio() : cartella;
}

// Goes through CartellaEsportazione so that the folder opened follows the same fallback.
void ControlliFileTesto::ApriCartellaEsportazione() const {
  EsploraCartella(CartellaEsportazione());
}

}  // namespace qo
