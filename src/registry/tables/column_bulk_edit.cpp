/*
 * Checks the parameters of a bulk column edit and applies them to a range of cells.
 * ControllaParametriColonna has to run first for ModificaNumero, because it turns the typed number
 * into p.fattore, which ApplicaModificaColonna then uses without checking it again. Numeric
 * from/to edits have their own loop that compares values; the other operations compute a new text
 * per row in one shared loop. PrendiParteTesto does the cutting for PrendereParte.
 */
#include "registry/tables/column_bulk_edit.h"

#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

namespace {

QString Formatta(double valore, int codice) {
  QString testo;
  ArrotondaFormatta(valore, codice, true, testo);
  return testo;
}

}  // namespace

bool ControllaParametriColonna(ParametriModificaColonna& p) {
  if (p.operazione != ModificaNumero) return true;
  bool errore = false;
  const double numero = ConvertiRealeFlag(p.numero, 30, errore);
  if (errore) {
    MostraErrore(QStringLiteral("Valore % errato"));
    return false;
  }
  switch (p.operatore.unicode()) {
    case u'%':
      // The percentage becomes a multiplier, so 10 gives 1.1 and -20 gives 0.8;
      // ApplicaModificaColonna can then treat % and * alike.
      p.fattore = numero / 100.0 + 1.0;
      return true;
    case u'*':
      p.fattore = numero;
      // Zero is allowed here, but it would wipe out the column's values, so the edit goes on only
      // if the person confirms.
      return !UgualeAZero(numero) ||
             ConfermaTradotto(QStringLiteral(
                 "Attenzione: moltiplicatore uguale a zero. Confermi variazione prezzi"));
    case u'+':
    case u'-':
      p.fattore = numero;
      return true;
    case u'/':
      if (UgualeAZero(numero)) {
        MostraErrore(QStringLiteral("Divisione per zero"));
        return false;
      }
      p.fattore = numero;
      return true;
    default:
      MostraErrore(QStringLiteral("Operazione non valida"));
      return false;
  }
}

QString PrendiParteTesto(const QString& testo, int modo, int n, const QString& separatore) {
  const QString sep = separatore.isEmpty() ? QStringLiteral(" ") : separatore;
  // An n below 1 counts as 1, which keeps quanti - 1 from going negative in the cuts below.
  const int quanti = std::max(n, 1);
  switch (modo) {
    case 0:
      return testo.left(quanti);
    case 1:
      return testo.mid(quanti - 1);
    default:
      break;
  }
  // Empty parts are kept, so two separators in a row enclose an empty word that counts: "a", two
  // blanks and "b" make three words, the second empty.
  const QStringList parole = testo.split(sep);
  if (modo == 2) {
    QString risultato;
    for (int i = 0; i < quanti && i < parole.size(); ++i) {
      if (i == 0) {
        risultato = parole[0];
        continue;
      }
      // A word follows the separator only after words that are not empty, and only when it
      // or the rest of the text is not empty.
      const bool resto = i + 1 < parole.size();
      if (!risultato.isEmpty() && (!parole[i].isEmpty() || resto)) risultato += sep + parole[i];
    }
    return risultato;
  }
  // Starting past the last word gives an empty text: word 4 of "a b c" is empty.
  if (quanti - 1 >= parole.size()) return QString();
  if (modo == 3) return parole[quanti - 1];
  return parole.mid(quanti - 1).join(sep);
}

bool ApplicaModificaColonna(RigheDiCelle g, int colonna, bool testo, int codice, int prima,
                            int ultima, const ParametriModificaColonna& p, bool& numeriErrati) {
  BloccoRighe blocco(g);
  if (p.operazione == ModificaDaA && !testo) {
    bool errore = false;
    // With qualsiasi the old value isn't read at all, so whatever its field holds can't stop the
    // edit.
    const double vecchio = p.qualsiasi ? 0.0 : ConvertiRealeFlag(p.vecchioValore, codice, errore);
    const double nuovo = ConvertiRealeFlag(p.nuovoValore, codice, errore);
    if (errore) {
      MostraErrore(QStringLiteral("Valori da..a errati"));
      return false;
    }
    for (int r = prima; r <= ultima; ++r) {
      if (!p.qualsiasi && ConvertiRealeFlag(g.Cella(colonna, r), codice, numeriErrati) != vecchio)
        continue;
      g.ImpostaCella(colonna, r, Formatta(nuovo, codice));
    }
    return true;
  }
  for (int r = prima; r <= ultima; ++r) {
    const QString cella = g.Cella(colonna, r);
    QString risultato = cella;
    switch (p.operazione) {
      case ModificaDaA:
        if (p.qualsiasi || cella.trimmed() == p.vecchioValore.trimmed()) risultato = p.nuovoValore;
        break;
      case ModificaNumero: {
        // Blank cells stay blank instead of turning into a formatted number.
        if (TestoVuoto(cella)) break;
        double v = ConvertiRealeFlag(cella, codice, numeriErrati);
        switch (p.operatore.unicode()) {
          case u'%':
          case u'*':
            v *= p.fattore;
            break;
          case u'/':
            // ControllaParametriColonna has already refused a zero divisor.
            v = DividiReale(v, p.fattore);
            break;
          case u'+':
            v += p.fattore;
            break;
          case u'-':
            v -= p.fattore;
            break;
          default:
            break;
        }
        risultato = Formatta(ArrotondaVerso(codice, p.direzione, v), codice);
        break;
      }
      case Sostituisci:
        risultato = SostituisciTutto(cella, p.vecchioValore, p.nuovoValore);
        break;
      case AggiungiPrefisso:
        risultato = p.prefisso + cella;
        break;
      case AggiungiSuffisso:
        risultato = cella + p.suffisso;
        break;
      case Progressivo: {
        // The count follows the offset from the first edited row, not the row number: with inizio
        // 5 and incremento 2, row prima + 2 gets 5 + 2 * 2 = 9.
        QString numero = QString::number(p.inizio + p.incremento * (r - prima));
        if (numero.size() < p.lunghezzaMinima) numero = AllineaZeri(numero, p.lunghezzaMinima);
        if (p.sostituisciCella)
          risultato = numero;
        else if (p.numeroPrima)
          risultato = numero + p.separatore + cella;
        else
          risultato = cella + p.separatore + numero;
        break;
      }
      case Arrotondare:
        FormattaTestoNumerico(cella, numeriErrati, p.codiceArrotondamento, risultato, true);
        break;
      case AssegnaValore:
        risultato = p.nuovoValore;
        break;
      case PrendereParte:
        risultato = PrendiParteTesto(cella, p.modoParte, p.n, p.separatore);
        break;
      default:
        break;
    }
    // Cells whose text stays the same are not written.
    if (risultato != cella) g.ImpostaCella(colonna, r, risultato);
  }
  return true;
}

}  // namespace qo
