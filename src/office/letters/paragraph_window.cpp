/*
 * Edits the indents, alignment and spacing of a text paragraph through a modal dialog.
 * ApriParagrafo fills the controls with Riempi, shows the dialog and, when it is accepted, has
 * Leggi lay the values over the caller's format. Riempi and Leggi must agree on the order of the
 * alignment choices and on 0 meaning single line spacing.
 */
#include "office/letters/paragraph_window.h"

#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

namespace qo {

namespace {

// Gives the numeric fields a shared range and one decimal, so a margin of 12.34 is shown, and read
// back, as 12.3. Negative values are allowed, for instance for a hanging first line.
QDoubleSpinBox* Numero(QWidget* genitore, const char* nome) {
  auto* c = platform::CreaControllo<QDoubleSpinBox>(genitore, nome);
  c->setRange(-1000, 1000);
  c->setDecimals(1);
  return c;
}

}  // namespace

TParagraphFormatForm::TParagraphFormatForm(QWidget* genitore)
    : FinestraModale(genitore, "ParagraphFormatForm", QStringLiteral("Paragrafo")) {
  using platform::CreaControllo;
  LeftIndent = Numero(this, "LeftIndent");
  RightIndent = Numero(this, "RightIndent");
  FirstIndent = Numero(this, "FirstIndent");
  Alignment = new platform::GruppoRadio(
      this, "Alignment", QStringLiteral(" Allineamento "),
      {QStringLiteral("a sinistra"), QStringLiteral("a destra"), QStringLiteral("centrale")}, 3);
  SpaceBefore = Numero(this, "SpaceBefore");
  SpaceAfter = Numero(this, "SpaceAfter");
  LineSpacing = Numero(this, "LineSpacing");
  // Line spacing has no use for negative values, and its lowest value, 0, stands for single
  // spacing.
  LineSpacing->setMinimum(0);
  auto* ok = CreaControllo<QPushButton>(this, "OKButton", QStringLiteral("OK"));
  auto* annulla = CreaControllo<QPushButton>(this, "CancelButton", QStringLiteral("Annulla"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  auto etichetta = [this](const char* nome, const char* testo) {
    return CreaControllo<QLabel>(this, nome, QString::fromUtf8(testo));
  };
  platform::LayoutFinestra(
      this, {platform::LayoutModulo({{etichetta("Label1", "&Sinistra: "), LeftIndent},
                                     {etichetta("Label2", "&Destra: "), RightIndent},
                                     {etichetta("Label3", "Spazio &Iniziale: "), FirstIndent}}),
             Alignment,
             platform::LayoutModulo({{etichetta("Label4", "&Prima: "), SpaceBefore},
                                     {etichetta("Label5", "D&opo: "), SpaceAfter},
                                     {etichetta("Label6", "&Riga: "), LineSpacing}}),
             platform::RigaPulsanti({ok, annulla})});
}

void TParagraphFormatForm::Riempi(const QTextBlockFormat& formato) {
  LeftIndent->setValue(formato.leftMargin());
  RightIndent->setValue(formato.rightMargin());
  FirstIndent->setValue(formato.textIndent());
  // The mask drops the vertical alignment bits, leaving the horizontal ones to be tested.
  const Qt::Alignment a = formato.alignment() & Qt::AlignHorizontal_Mask;
  // The indexes follow the order of the radio items: 0 left, 1 right, 2 centred. An alignment that
  // is neither right nor centred shows as left.
  Alignment->ImpostaItemIndex(a & Qt::AlignRight ? 1 : (a & Qt::AlignHCenter ? 2 : 0));
  SpaceBefore->setValue(formato.topMargin());
  SpaceAfter->setValue(formato.bottomMargin());
  // A line height is a plain number whose meaning depends on its type, so one of another type,
  // such as a percentage, is shown as 0 and not mistaken for a least height.
  LineSpacing->setValue(
      formato.lineHeightType() == QTextBlockFormat::MinimumHeight ? formato.lineHeight() : 0);
}

// The format arrives by value and is changed in place, so properties without a control here come
// back as they were.
QTextBlockFormat TParagraphFormatForm::Leggi(QTextBlockFormat formato) const {
  formato.setLeftMargin(LeftIndent->value());
  formato.setRightMargin(RightIndent->value());
  formato.setTextIndent(FirstIndent->value());
  const int a = Alignment->ItemIndex();
  formato.setAlignment(a == 1 ? Qt::AlignRight : (a == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
  formato.setTopMargin(SpaceBefore->value());
  formato.setBottomMargin(SpaceAfter->value());
  // A spacing given is a least spacing; none is single spacing.
  if (LineSpacing->value() > 0)
    formato.setLineHeight(LineSpacing->value(), QTextBlockFormat::MinimumHeight);
  else
    formato.setLineHeight(0, QTextBlockFormat::SingleHeight);
  return formato;
}

bool ApriParagrafo(QTextBlockFormat& formato) {
  TParagraphFormatForm finestra;
  finestra.Riempi(formato);
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  // The old format is the base for the new one; on cancel this line is not reached and the
  // caller's format stays untouched.
  formato = finestra.Leggi(formato);
  return true;
}

}  // namespace qo
