/*
 * Maintains the lists of documents picked for a joint collection or payment and for RiBa, with
 * their tokens, displayed numbers, total and count. Adding and removing go through one pair of
 * helpers for both kinds of list, which also set or clear the mark on the row. The token
 * identifies a document, so whatever changes its format affects the duplicate test and removal
 * alike. Resetting clears the list and the marks of the rows together, and the functions that add
 * all rows start with that reset.
 */
#include "document_summaries/summary_collections.h"

#include "documents/store/document_records.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"

#include <cmath>

namespace qo {

namespace {

// Applied after every sum so that binary remainders do not pile up: 0.1 + 0.2 becomes exactly the
// double nearest 0.3.
double Cent(double x) {
  return std::round(x * 100.0) / 100.0;
}

// The alphanumeric number wins when it is not blank; otherwise the printed number is used, as in
// "-12".
QString NumeroMostrato(const RigaRiepilogo& r) {
  return QStringLiteral("-") + (r.NumeroAlfa.trimmed().isEmpty() ? QString::number(r.NumeroStampa)
                                                                 : r.NumeroAlfa.trimmed());
}

bool CreditoNota(const RigaRiepilogo& r) {
  return r.NotaCredito || r.TotaleFattura < 0;
}

// A row with a number not yet listed: its token at the front (inTesta) or at the end, its
// number shown, its residue added, the count grown and the row marked. False when not added.
bool AggiungiRigaLista(ListaDocumentiRiep& l, RigaRiepilogo& r, bool inTesta) {
  if (r.Numero <= 0) return false;
  const QString token = TokenRigaRiepilogo(r);
  // Stops a document from being counted twice in the total and the count.
  if (l.Voci.contains(token)) return false;
  if (inTesta) {
    l.Voci.prepend(token);
  } else {
    l.Voci.append(token);
  }
  l.Lettere.append(NumeroMostrato(r));
  l.Importo = Cent(l.Importo + ResiduoRigaRiepilogo(r));
  ++l.NumDoc;
  r.Selezionata = true;
  return true;
}

// The row's token and number out, its residue subtracted, its mark taken away.
bool TogliRigaLista(ListaDocumentiRiep& l, RigaRiepilogo& r) {
  if (r.Numero <= 0) return false;
  // When the token is not in the list nothing else is touched, so total and count cannot drop for
  // a document that was never added.
  if (!l.Voci.removeOne(TokenRigaRiepilogo(r))) return false;
  // Removal is by value and not by position, as Voci and Lettere need not be in the same order.
  l.Lettere.removeOne(NumeroMostrato(r));
  // The residue is computed afresh, so it cancels the amount added earlier only if the row's total
  // and collected amount have not changed in between.
  l.Importo = Cent(l.Importo - ResiduoRigaRiepilogo(r));
  --l.NumDoc;
  r.Selezionata = false;
  return true;
}

void TogliMarcheRighe(std::vector<RigaRiepilogo>& righe) {
  for (RigaRiepilogo& r : righe) r.Selezionata = false;
}

}  // namespace

// Number 12 of 2024 gives "-12/2024/" followed by the register's letter. The year is padded to
// four digits, so 24 becomes "0024".
QString TokenRigaRiepilogo(const RigaRiepilogo& r) {
  return QStringLiteral("-") + QString::number(r.Numero) + u'/' +
         QString::number(r.Anno).rightJustified(4, u'0') + u'/' + LetteraBollettario(r.Bollettario);
}

// What is left to settle: a total of 122.00 with 22.00 collected gives 100.00, or -100.00 when the
// row is flagged as a credit note. Absolute values make the stored signs irrelevant.
double ResiduoRigaRiepilogo(const RigaRiepilogo& r) {
  return (r.NotaCredito ? -1.0 : 1.0) * Cent(std::abs(r.TotaleFattura) - std::abs(r.ImpIncasso));
}

// Only the first hyphen goes, because the others separate the entries: "-12-15" becomes "12-15".
QString ListaSenzaTrattino(const QString& lista) {
  return lista.startsWith(u'-') ? lista.mid(1) : lista;
}

// Credit notes go to the front of the tokens, other documents to the end. When the row is not
// added, the names are left alone and no warning appears.
bool AggiungiIncassoMultiplo(ListaIncassoRiep& l, RigaRiepilogo& r, bool clientiDiversi,
                             bool acquisti) {
  if (!AggiungiRigaLista(l, r, CreditoNota(r))) return false;
  const QString nome = r.Nome.trimmed();
  if (l.Nomi.isEmpty()) {
    l.Nomi = nome;
  } else if (clientiDiversi) {
    if (!l.Nomi.contains(nome)) l.Nomi += u'/' + nome;
  } else if (l.Nomi.compare(nome, Qt::CaseInsensitive) != 0 && !l.Avvisato) {
    // Only a warning: the row has already been added and stays. Avvisato limits it to one per
    // list, until a reset.
    MostraTesto(QStringLiteral("Attenzione! ") +
                (acquisti ? QStringLiteral("fornitore") : QStringLiteral("cliente")) +
                QStringLiteral(" diverso"));
    l.Avvisato = true;
  }
  return true;
}

bool TogliIncassoMultiplo(ListaIncassoRiep& l, RigaRiepilogo& r) {
  return TogliRigaLista(l, r);
}

void AzzeraIncassoMultiplo(ListaIncassoRiep& l, std::vector<RigaRiepilogo>& righe) {
  l = ListaIncassoRiep();
  TogliMarcheRighe(righe);
}

// Earlier picks are dropped by the reset, and hidden rows are left out.
void AggiungiTuttiIncasso(ListaIncassoRiep& l, std::vector<RigaRiepilogo>& righe,
                          bool clientiDiversi, bool acquisti) {
  AzzeraIncassoMultiplo(l, righe);
  for (RigaRiepilogo& r : righe)
    if (!r.Nascosta) AggiungiIncassoMultiplo(l, r, clientiDiversi, acquisti);
}

// Collects documents of the first visible row's party, in list order, until the total reaches the
// amount. With 250 requested and residues of 100, 120 and 80, all three are taken and the total is
// 300. The rows are const, so their marks stay as they were.
void CercaDocumentiImporto(ListaIncassoRiep& l, const std::vector<RigaRiepilogo>& righe,
                           const QString& importo) {
  l = ListaIncassoRiep();
  const RigaRiepilogo* prima = nullptr;
  for (const RigaRiepilogo& r : righe)
    if (!r.Nascosta) {
      prima = &r;
      break;
    }
  if (prima == nullptr) return;
  l.Nomi = prima->Nome.trimmed();
  const double limite = ConvertiRealeAvvisa(importo, CodFormatoImporti);
  for (const RigaRiepilogo& r : righe) {
    // Tested before each row, so the row that crosses the limit is kept, and an amount of zero or
    // less selects nothing.
    if (l.Importo >= limite) break;
    if (r.Nascosta || r.Numero <= 0) continue;
    if (r.Nome.trimmed().compare(l.Nomi, Qt::CaseInsensitive) != 0) continue;
    const QString token = TokenRigaRiepilogo(r);
    if (l.Voci.contains(token)) continue;
    l.Voci.append(token);
    l.Lettere.append(NumeroMostrato(r));
    l.Importo = Cent(l.Importo + ResiduoRigaRiepilogo(r));
  }
}

// Tokens always go at the end, credit notes included, and the party's name is not compared.
bool AggiungiRiBa(ListaRiBaRiep& l, RigaRiepilogo& r) {
  return AggiungiRigaLista(l, r, false);
}

bool TogliRiBa(ListaRiBaRiep& l, RigaRiepilogo& r) {
  return TogliRigaLista(l, r);
}

void AzzeraRiBa(ListaRiBaRiep& l, std::vector<RigaRiepilogo>& righe) {
  l = ListaRiBaRiep();
  TogliMarcheRighe(righe);
}

void AggiungiTuttiRiBa(ListaRiBaRiep& l, std::vector<RigaRiepilogo>& righe) {
  AzzeraRiBa(l, righe);
  for (RigaRiepilogo& r : righe)
    if (!r.Nascosta) AggiungiRiBa(l, r);
}

// Copies only the tokens and the displayed numbers; the total, count and names of the receiving
// list stay as they were.
void CopiaRiBaInIncasso(const ListaRiBaRiep& riba, ListaIncassoRiep& incasso) {
  incasso.Voci = riba.Voci;
  incasso.Lettere = riba.Lettere;
}

QString EtichettaListaIncasso(const ListaIncassoRiep& l, bool acquisti) {
  QString t = QStringLiteral("Documenti ") +
              (acquisti ? QStringLiteral("da Pagare") : QStringLiteral("da Incassare"));
  // Three documents give "Documenti da Incassare   (3)"; at zero the count is omitted.
  if (l.NumDoc > 0) t += QStringLiteral("   (") + QString::number(l.NumDoc) + u')';
  return t;
}

QString TestoCheckBoxIncasso(const ListaIncassoRiep& l, bool acquisti) {
  const QString azione = acquisti ? QStringLiteral("Pagamento") : QStringLiteral("Incasso");
  // With no name collected yet the text describes the option in general; afterwards it shows the
  // collected names.
  if (l.Nomi.isEmpty())
    return azione + QStringLiteral(" di più documenti per lo stesso ") +
           (acquisti ? QStringLiteral("fornitore") : QStringLiteral("cliente"));
  return azione + QStringLiteral(" di più documenti di  ") + l.Nomi;
}

}  // namespace qo
