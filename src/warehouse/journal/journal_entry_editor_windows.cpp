/*
 * Builds and runs the dialog that changes or deletes one stored movement, in two variants fixed at
 * construction by quantita_: the quantity movement and the journal entry. The row travels through
 * the shared RecPnotaCorrente, which must already hold it when Prepara copies it into the
 * controls. Save and delete read that record again, so it must not change while the window is
 * open. A save works on a copy and puts it back into RecPnotaCorrente only after the archive has
 * accepted it. Success sets modificato_ and closes with accept; a failure leaves the window open
 * and the record as it was.
 */
#include "warehouse/journal/journal_entry_editor_windows.h"

#include "warehouse/journal/journal_entry_editors.h"

#include "documents/store/document_totals.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"
#include "registry/windows/categories.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace qo {

using platform::CreaControllo;

namespace {

// Category kinds of the article combos (p0..p3) and of the party combos (c1..c3).
constexpr std::array<int, 4> TipiCategoriaProdotto = {6, 3, 4, 5};
// In both arrays the position ties a combo to its record field: entry 0 here serves ComboBox_c1
// and PnCodCli1, entry 0 above serves ComboBox_p0 and PnCodProd0. Reordering an array without the
// fields would store a category under the wrong kind.
constexpr std::array<int, 3> TipiCategoriaCliente = {0, 1, 2};

// The bad text of a number field already reported to the person.
constexpr const char* ProprietaSegnalato = "qoTestoSegnalato";

// The position of an entry is the value kept in TpMovPN, since the radio index is stored as it is.
// Inserting or moving an entry would change the meaning of rows already stored.
const QStringList VociTipoPnMmod = {QStringLiteral("Carico con fattura differita (0)"),
                                    QStringLiteral("Carico con fattura immediata (1)"),
                                    QStringLiteral("Carico manuale (2)"),
                                    QStringLiteral("Vendita con fattura differita (3)"),
                                    QStringLiteral("Vendita con fattura immediata (4)"),
                                    QStringLiteral("Vendita al dettaglio (5)"),
                                    QStringLiteral("Carico da produzione (6)"),
                                    QStringLiteral("Scarico per produzione (7)")};

// Same rule as the list above, with positions 0 to 11; a stored kind of 12 or more has no entry
// here.
const QStringList VociTipoPnMqmd = {QStringLiteral("Carico con DdT. (0)"),
                                    QStringLiteral("Carico con Fattura Immediata (1)"),
                                    QStringLiteral("Carico manuale (2)"),
                                    QStringLiteral("Vendita con DdT (3)"),
                                    QStringLiteral("Vendita con Fattura Immediata (4)"),
                                    QStringLiteral("Vendita al dettaglio (5)"),
                                    QStringLiteral("Carico da produzione (6)"),
                                    QStringLiteral("Scarico per produzione (7)"),
                                    QStringLiteral("Inserimento articolo (8)"),
                                    QStringLiteral("Modifica articolo (9)"),
                                    QStringLiteral("Modifica rapida (10)"),
                                    QStringLiteral("Ricalcolo quantità (11)")};

// The combo is editable so that setCurrentText can show a text that is not in its list; on a fixed
// list Qt would ignore such a text and leave the old choice standing.
QComboBox* ComboCategoriaMovimento(QWidget* genitore, const QString& nome, int tipo) {
  auto* combo = new QComboBox(genitore);
  combo->setObjectName(nome);
  combo->setEditable(true);
  combo->setMinimumContentsLength(18);
  RiempiComboCategorie(*combo, tipo, 0, false, false);
  return combo;
}

// The category as the combo shows it: its two-digit number, a blank and its name.
void ImpostaCategoriaMovimento(QComboBox* combo, int tipo, int numero) {
  // Number 0 means no category and shows as an empty text.
  combo->setCurrentText(numero == 0 ? QString() : CategoriaConNumero(tipo, numero, 0));
  // A number for which no text comes back is shown bare: 37 appears as "37". The save takes the
  // number from the combo's text, so an empty combo here would lose the stored category.
  if (numero != 0 && combo->currentText().isEmpty()) combo->setCurrentText(QString::number(numero));
}

}  // namespace

// Edit1 to Edit6, Edit8 and Edit9 exist in both variants, while Edit7, Edit10 to Edit15 and the
// party combos are created only for the journal entry. Code that touches the latter must stay
// under a test of quantita_.
FormModificaMovimento::FormModificaMovimento(bool quantita, QWidget* parent)
    : QDialog(parent), quantita_(quantita) {
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" N. "));
  QWidget* g = GroupBox1;
  DateTimePicker1 = platform::CreaCampoData(g, "DateTimePicker1");
  Edit1 = CreaControllo<QLineEdit>(g, "Edit1");
  Edit2 = CreaControllo<QLineEdit>(g, "Edit2");
  Edit3 = CreaControllo<QLineEdit>(g, "Edit3");
  Edit4 = CreaControllo<QLineEdit>(g, "Edit4");
  Edit5 = CreaControllo<QLineEdit>(g, "Edit5");
  Edit6 = CreaControllo<QLineEdit>(g, "Edit6");
  Edit8 = CreaControllo<QLineEdit>(g, "Edit8");
  Edit9 = CreaControllo<QLineEdit>(g, "Edit9");
  auto* griglia = new QGridLayout(g);
  auto etichetta = [g](const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(g, nome, testo);
  };
  griglia->addWidget(etichetta("LabelData", QStringLiteral("Data")), 0, 0);
  griglia->addWidget(DateTimePicker1, 0, 1);
  griglia->addWidget(etichetta("LabelCodice", QStringLiteral("Codice")), 1, 0);
  griglia->addWidget(Edit1, 1, 1);
  griglia->addWidget(etichetta("LabelDescrizione", QStringLiteral("Descrizione")), 2, 0);
  griglia->addWidget(Edit2, 2, 1, 1, 3);
  griglia->addWidget(etichetta("LabelQuantita", QStringLiteral("Quantità")), 3, 0);
  griglia->addWidget(Edit3, 3, 1);
  griglia->addWidget(etichetta("LabelUM", QStringLiteral("U.M.")), 3, 2);
  griglia->addWidget(Edit4, 3, 3);
  // Edit5 and Edit6 change role with the variant: here they are the quantity before and after the
  // change, in the other branch the amount and the cost. CampiNumero makes the same distinction
  // for their formats.
  if (quantita_) {
    griglia->addWidget(etichetta("LabelVariazione", QStringLiteral("Variazione della Quantità")), 4,
                       0, 1, 4);
    griglia->addWidget(etichetta("LabelDa", QStringLiteral("da ")), 5, 0);
    griglia->addWidget(Edit5, 5, 1);
    griglia->addWidget(etichetta("LabelA", QStringLiteral(" a  ")), 5, 2);
    griglia->addWidget(Edit6, 5, 3);
    griglia->addWidget(etichetta("LabelDoc", QStringLiteral("N. documento")), 6, 0);
    griglia->addWidget(Edit8, 6, 1);
    griglia->addWidget(
        etichetta("LabelRagione",
                  QStringLiteral("Ragione Sociale Cliente/Fornitore o descrizione del movimento")),
        7, 0, 1, 4);
    griglia->addWidget(Edit9, 8, 0, 1, 4);
  } else {
    Edit7 = CreaControllo<QLineEdit>(g, "Edit7");
    Edit10 = CreaControllo<QLineEdit>(g, "Edit10");
    Edit11 = CreaControllo<QLineEdit>(g, "Edit11");
    Edit12 = CreaControllo<QLineEdit>(g, "Edit12");
    Edit13 = CreaControllo<QLineEdit>(g, "Edit13");
    Edit14 = CreaControllo<QLineEdit>(g, "Edit14");
    Edit15 = CreaControllo<QLineEdit>(g, "Edit15");
    griglia->addWidget(etichetta("LabelImporto", QStringLiteral("Importo")), 4, 0);
    griglia->addWidget(Edit5, 4, 1);
    griglia->addWidget(etichetta("LabelCosto", QStringLiteral("Costo")), 4, 2);
    griglia->addWidget(Edit6, 4, 3);
    griglia->addWidget(etichetta("LabelSconto", QStringLiteral("Sconto")), 5, 0);
    griglia->addWidget(Edit7, 5, 1);
    griglia->addWidget(etichetta("LabelIva", QStringLiteral("IVA")), 5, 2);
    griglia->addWidget(Edit15, 5, 3);
    griglia->addWidget(etichetta("LabelDoc", QStringLiteral("N. documento")), 6, 0);
    griglia->addWidget(Edit8, 6, 1);
    griglia->addWidget(etichetta("LabelNuovo", QStringLiteral("Nuovo")), 6, 2);
    griglia->addWidget(Edit12, 6, 3);
    griglia->addWidget(
        etichetta("LabelRagione", QStringLiteral("Ragione Sociale o descrizione del movimento")), 7,
        0, 1, 4);
    griglia->addWidget(Edit9, 8, 0, 1, 4);
    griglia->addWidget(etichetta("LabelCitta", QStringLiteral("Città")), 9, 0);
    griglia->addWidget(Edit14, 9, 1);
    griglia->addWidget(etichetta("LabelProv", QStringLiteral("Prov")), 9, 2);
    griglia->addWidget(Edit10, 9, 3);
    griglia->addWidget(etichetta("LabelCap", QStringLiteral("Cap")), 10, 0);
    griglia->addWidget(Edit11, 10, 1);
    griglia->addWidget(etichetta("LabelZona", QStringLiteral("Zona")), 10, 2);
    griglia->addWidget(Edit13, 10, 3);
  }

  GroupBoxAnalisi =
      CreaControllo<QGroupBox>(this, "GroupBoxAnalisi", QStringLiteral(" Analisi dei dati"));
  auto* analisi = new QGridLayout(GroupBoxAnalisi);
  for (int i = 0; i < 4; ++i) {
    const int tipo = TipiCategoriaProdotto[std::size_t(i)];
    auto* label = new QLabel(NomeTipoCategoria(tipo), GroupBoxAnalisi);
    label->setObjectName(QStringLiteral("Label_Tp%1").arg(i));
    ComboProdotto[std::size_t(i)] =
        ComboCategoriaMovimento(GroupBoxAnalisi, QStringLiteral("ComboBox_p%1").arg(i), tipo);
    // Pairs of label and combo fill two rows downwards, then move two columns right: i = 1 gives
    // row 1, column 0, and i = 2 gives row 0, column 2, with each combo one column after its
    // label.
    analisi->addWidget(label, i % 2, (i / 2) * 2);
    analisi->addWidget(ComboProdotto[std::size_t(i)], i % 2, (i / 2) * 2 + 1);
  }
  if (!quantita_) {
    for (int i = 0; i < 3; ++i) {
      const int tipo = TipiCategoriaCliente[std::size_t(i)];
      auto* label = new QLabel(NomeTipoCategoria(tipo), GroupBoxAnalisi);
      label->setObjectName(QStringLiteral("Label_Tc%1").arg(i + 1));
      ComboCliente[std::size_t(i)] =
          ComboCategoriaMovimento(GroupBoxAnalisi, QStringLiteral("ComboBox_c%1").arg(i + 1), tipo);
      // The party combos use the same pattern two rows lower, below the article ones: i = 0, 1, 2
      // land at row 2 column 0, row 3 column 0 and row 2 column 2.
      analisi->addWidget(label, 2 + i % 2, (i / 2) * 2);
      analisi->addWidget(ComboCliente[std::size_t(i)], 2 + i % 2, (i / 2) * 2 + 1);
    }
  }

  RadioGroup1 = new platform::GruppoRadio(
      this, "RadioGroup1",
      quantita_ ? QStringLiteral(" Tipo movimento ") : QStringLiteral(" Tipo movimento ... "),
      quantita_ ? VociTipoPnMqmd : VociTipoPnMmod, 3);
  // The journal editor keeps the row's kind: its choice is not shown in this program.
  RadioGroup1->setVisible(quantita_);

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Aggiorna"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1",
                                           quantita_ ? QStringLiteral("Cancella Movimento")
                                                     : QStringLiteral("Cancella la Registrazione"));
  JvXPButton1->setToolTip(quantita_
                              ? QStringLiteral("Cancella il movimento visualizzato")
                              : QStringLiteral("Cancella la presente Registrazione di Prima Nota"));
  platform::LayoutFinestra(
      this, {GroupBox1, GroupBoxAnalisi, RadioGroup1,
             platform::LayoutRiga({JvXPButton1, platform::Elastico{}, BitBtn1, BitBtn2, BitBtn3})});

  // The signal also fires when the program sets the date, so Prepara has to clear the flag after
  // filling the picker.
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { dataToccata_ = true; });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { JvXPButton1Click(); });
  // Leaving a number field writes it again in its format.
  auto riformatta = [this](QLineEdit* edit, int formato) {
    // The field and its format are captured by value because the table they come from is gone once
    // the constructor ends.
    connect(edit, &QLineEdit::editingFinished, this, [edit, formato] {
      // A text already reported (by the save, or by leaving the field before) is not reported
      // again when the focus leaves it for the message or as the window closes.
      if (!edit->isVisible() || edit->property(ProprietaSegnalato).toString() == edit->text())
        return;
      bool errore = false;
      ConvertiRealeFlag(edit->text(), formato, errore);
      TestoNumeroErrato.clear();
      // The mark is set before RiformattaNumero runs, so if focus moves during that call, a second
      // editingFinished with the same text stops at the check above.
      if (errore) edit->setProperty(ProprietaSegnalato, edit->text());
      QString testo;
      RiformattaNumero(edit->text(), formato, false, testo);
      // Writing only a text that differs spares the field a needless setText, which would move the
      // cursor and drop the undo history. Qt does not emit editingFinished for setText, so this
      // cannot loop.
      if (testo != edit->text()) edit->setText(testo);
    });
  };
  // CampiNumero needs a record to point into; this one is a scratch record, and its values are
  // never read here. Only the fields and formats are used.
  REC_PNOT2v prova;
  for (const CampoNumero& c : CampiNumero(prova)) riformatta(c.edit, c.formato);
  // Edit15 is outside the CampiNumero table because PnIva is stored as a float through a cast, so
  // it is wired, shown and read on its own.
  if (!quantita_) riformatta(Edit15, CodFormatoIva);
}

// Pairs each number field with its format and with the address of its value in r, so that filling
// and saving walk the same list. The pointers lead into r, which must outlive the returned vector.
// A number field added here is reformatted, shown, checked and saved without further code,
// provided its value has the same type.
std::vector<FormModificaMovimento::CampoNumero> FormModificaMovimento::CampiNumero(
    REC_PNOT2v& r) const {
  // In a quantity movement PnImporto and PnCosto carry the quantities "da" and "a", hence the
  // quantity format for all three fields.
  if (quantita_)
    return {{Edit3, CodFormatoQuantita, &r.QTA},
            {Edit5, CodFormatoQuantita, &r.PnImporto},
            {Edit6, CodFormatoQuantita, &r.PnCosto}};
  return {{Edit3, CodFormatoQuantita, &r.QTA},
          {Edit5, CodFormatoPrezzi, &r.PnImporto},
          {Edit6, CodFormatoCosti, &r.PnCosto},
          {Edit7, CodFormatoPerc, &r.PnSconto}};
}

// Fills the controls from RecPnotaCorrente and remembers the number and year under which save and
// delete will address the row. It resets both flags, so it must run before each opening.
void FormModificaMovimento::Prepara(int indice, int anno) {
  indice_ = indice;
  anno_ = anno;
  modificato_ = false;
  const REC_PNOT2v& r = RecPnotaCorrente;
  GroupBox1->setTitle(QStringLiteral(" N. %1 ").arg(indice));
  // A cancelled row has no date: the picker shows the first day of the year, and the row
  // keeps its empty date unless the person changes it.
  const QDate data(anno, r.PNM, r.PNG);
  DateTimePicker1->setDate(data.isValid() ? data : QDate(anno, 1, 1));
  // Must follow setDate, which can raise the flag through dateChanged; cleared earlier, a date set
  // by the program would count as the person's choice.
  dataToccata_ = false;
  Edit1->setText(r.CodArt3);
  // The description is shown through one conversion and stored through its counterpart in
  // BitBtn1Click; changing one without the other would alter the text at a save.
  Edit2->setText(quantita_ ? DescrizioneMovimentoQtaMostrata(r.Descr3) : r.Descr3);
  Edit4->setText(r.UM);
  Edit8->setText(r.nBolFat);
  Edit9->setText(r.ForCli);
  // The copy is there only because CampiNumero wants a record it can write to; the values are just
  // read through its pointers.
  REC_PNOT2v copia = r;
  for (const CampoNumero& c : CampiNumero(copia))
    c.edit->setText(FormattaNumero(c.formato, false, *c.valore));
  if (!quantita_) {
    Edit15->setText(FormattaNumero(CodFormatoIva, false, r.PnIva));
    Edit14->setText(r.PnCitta);
    Edit10->setText(r.PnProv);
    Edit11->setText(r.PnCap);
    Edit13->setText(r.PnZona);
    Edit12->setText(FlagInSN(r.PnNuovoCli));
    const std::array<int, 3> cli = {r.PnCodCli1, r.PnCodCli2, r.PnCodCli3};
    for (std::size_t i = 0; i < 3; ++i)
      ImpostaCategoriaMovimento(ComboCliente[i], TipiCategoriaCliente[i], cli[i]);
  }
  const std::array<int, 4> prod = {r.PnCodProd0, r.PnCodProd1, r.PnCodProd2, r.PnCodProd3};
  for (std::size_t i = 0; i < 4; ++i)
    ImpostaCategoriaMovimento(ComboProdotto[i], TipiCategoriaProdotto[i], prod[i]);
  // A kind beyond the list (moves between warehouses) is shown as no choice and kept.
  RadioGroup1->ImpostaItemIndex(r.TpMovPN < RadioGroup1->Conta() ? r.TpMovPN : -1);
  QString titolo;
  PrefissoCaption(quantita_
                      ? QStringLiteral("Modifica dati relativi ai movimenti della Quantità Attuale")
                      : QStringLiteral("Modifica Dati Prima Nota Movimenti"),
                  titolo);
  setWindowTitle(titolo);
}

// Starts from a copy of the whole record, so fields without a control keep their stored values.
// The order is: read and check the numbers, take over the other controls, write the log, store the
// row, then publish the copy.
void FormModificaMovimento::BitBtn1Click() {
  REC_PNOT2v r = RecPnotaCorrente;
  // Every number is read before anything is written: a text that is no number refuses the
  // save and leaves the window open, the stored row untouched.
  bool errore = false;
  // The loop goes on after a bad field, so each one is marked, but only the first takes the focus:
  // with Edit5 and Edit6 both wrong, both are marked and the cursor goes to Edit5. The mark comes
  // before setFocus because moving the focus makes the field left behind emit editingFinished.
  for (const CampoNumero& c : CampiNumero(r)) {
    bool erroreCampo = false;
    const double valore = ConvertiRealeFlag(c.edit->text(), c.formato, erroreCampo);
    if (erroreCampo) {
      c.edit->setProperty(ProprietaSegnalato, c.edit->text());
      if (!errore) c.edit->setFocus();
      errore = true;
    } else {
      *c.valore = valore;
    }
  }
  if (!quantita_) {
    bool erroreIva = false;
    const double iva = ConvertiRealeFlag(Edit15->text(), CodFormatoIva, erroreIva);
    if (erroreIva) {
      Edit15->setProperty(ProprietaSegnalato, Edit15->text());
      // The focus comes here only if no field of the table was already wrong.
      if (!errore) Edit15->setFocus();
      errore = true;
    } else {
      r.PnIva = static_cast<float>(iva);
    }
  }
  if (errore) {
    SegnalaDatiErrati(
        true, quantita_ ? QStringLiteral("nei movimenti") : QStringLiteral("nei dati P.N."));
    return;
  }
  // An index of -1 means the stored kind has no entry in the list, and r keeps it: a quantity
  // movement of kind 12 opens with no choice and is saved as 12 unless the person picks another.
  if (RadioGroup1->ItemIndex() >= 0) r.TpMovPN = static_cast<uint16_t>(RadioGroup1->ItemIndex());
  if (dataToccata_ || QDate(anno_, r.PNM, r.PNG).isValid()) {
    // Only day and month are taken from the picker; the row stays in the year anno_, whichever
    // year the picker shows.
    r.PNG = static_cast<uint16_t>(DateTimePicker1->date().day());
    r.PNM = static_cast<uint16_t>(DateTimePicker1->date().month());
  }
  r.CodArt3 = Edit1->text();
  r.Descr3 = quantita_ ? DescrizioneMovimentoQtaSalvata(Edit2->text()) : Edit2->text();
  r.UM = Edit4->text();
  r.nBolFat = Edit8->text();
  r.ForCli = Edit9->text();
  std::array<int32_t*, 4> prod = {&r.PnCodProd0, &r.PnCodProd1, &r.PnCodProd2, &r.PnCodProd3};
  // The number is taken from the combo's text, not from its list index, so a typed number counts
  // as well as a chosen entry.
  for (std::size_t i = 0; i < 4; ++i) *prod[i] = NumeroIniziale(ComboProdotto[i]->currentText());
  if (!quantita_) {
    r.PnCitta = Edit14->text();
    r.PnProv = Edit10->text();
    r.PnCap = Edit11->text();
    r.PnZona = Edit13->text();
    // A text that begins with S or s sets the flag; anything else, an empty field included, clears
    // it.
    r.PnNuovoCli = Edit12->text().startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
    std::array<int32_t*, 3> cli = {&r.PnCodCli1, &r.PnCodCli2, &r.PnCodCli3};
    for (std::size_t i = 0; i < 3; ++i) *cli[i] = NumeroIniziale(ComboCliente[i]->currentText());
  }
  // The log line is written before the row is stored, so its presence does not prove that the save
  // succeeded.
  ScriviLog(quantita_ ? 8 : 4,
            windowTitle() + QStringLiteral(" -> ") + QString::number(indice_) +
                QStringLiteral(" anno ") + QString::number(anno_) + QStringLiteral(" Art. ") +
                r.CodArt3 + QStringLiteral(" - ") + r.Descr3,
            quantita_ ? 41 : 18);
  // On failure the typed values stay in the window and RecPnotaCorrente is unchanged, so the
  // person can try again.
  if (!SalvaMovimentoModificato(r, indice_, anno_, quantita_)) {
    MostraErrore(QStringLiteral("Errore: la registrazione N. %1 dell'anno %2 non è stata salvata: "
                                "l'archivio manca o è in uso da un'altra postazione.")
                     .arg(indice_)
                     .arg(anno_));
    return;
  }
  // Number and year are set from the values used for storing, so the published record names the
  // row just written.
  r.NumPN = indice_;
  r.PNA = static_cast<uint16_t>(anno_);
  RecPnotaCorrente = r;
  modificato_ = true;
  accept();
}

// Deletes the row by number and year after a confirmation; edits still in the controls play no
// part. A refusal or a failed deletion leaves the window open and the record intact.
void FormModificaMovimento::JvXPButton1Click() {
  if (!Conferma(quantita_
                    ? QStringLiteral("Confermi la cancellazione della presente registrazione")
                    : QStringLiteral(
                          "Confermi la cancellazione della presente registrazione di prima nota")))
    return;
  // This is a reference to the shared record, not a copy, so the log text has to be built before
  // the record is emptied below.
  const REC_PNOT2v& r = RecPnotaCorrente;
  ScriviLog(quantita_ ? 8 : 4,
            (quantita_ ? QStringLiteral("Canc. Mov. Q.tà Att. -> ")
                       : QStringLiteral("Canc. P.N. Mag. -> ")) +
                QString::number(indice_) + QStringLiteral(" anno ") + QString::number(anno_) +
                QStringLiteral(" Art. ") + r.CodArt3 + QStringLiteral(" - ") + r.Descr3,
            quantita_ ? 42 : 20);
  if (!CancellaMovimentoModificato(indice_, anno_, quantita_)) {
    MostraErrore(QStringLiteral("Errore: la registrazione N. %1 dell'anno %2 non è stata "
                                "cancellata: l'archivio manca o è in uso da un'altra postazione.")
                     .arg(indice_)
                     .arg(anno_));
    return;
  }
  // Emptying comes first, then number and year are put back, so that the record still tells which
  // row was deleted.
  AzzeraRecPnota(RecPnotaCorrente);
  RecPnotaCorrente.NumPN = indice_;
  RecPnotaCorrente.PNA = static_cast<uint16_t>(anno_);
  // A deletion ends with the same flag and the same accept as a save; the emptied record is what
  // sets the two apart.
  modificato_ = true;
  accept();
}

void FormModificaMovimento::BitBtn3Click() {
  ApriHelp(quantita_ ? QStringLiteral("magazzino\\modifica_dati_movimenti.html")
                     : QStringLiteral("magazzino/modifica_dati_pnota_mag.html"));
}

// The variant goes to the base constructor because the controls are built there; it cannot be
// switched on an existing window.
TFormPnMmod::TFormPnMmod(QWidget* parent) : FormModificaMovimento(false, parent) {
  setObjectName(QStringLiteral("FormPnMmod"));
}

TFormPnMqmd::TFormPnMqmd(QWidget* parent) : FormModificaMovimento(true, parent) {
  setObjectName(QStringLiteral("FormPnMqmd"));
}

}  // namespace qo
