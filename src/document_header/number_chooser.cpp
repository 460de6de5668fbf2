/*
 * Holds the choices that outlast one number window and the questions asked before an unusual
 * number is accepted.
 */
#include "document_header/number_chooser.h"

#include "foundation/text/limits_flags.h"

namespace qo {

bool InserimentoInSuccessioneOk = false;
bool StessoClienteOk = false;
bool InserimentoRapidoOk = false;
int UltimoNumeroMostrato = 0;
bool NumeroNuovoScelto = false;
int BollettarioSuccessione = -1;
int AnnoSuccessione = -1;

void AzzeraStatoSceltaNumero() {
  InserimentoInSuccessioneOk = false;
  StessoClienteOk = false;
  InserimentoRapidoOk = false;
  UltimoNumeroMostrato = 0;
  NumeroNuovoScelto = false;
  BollettarioSuccessione = -1;
  AnnoSuccessione = -1;
}

int ControllaSaltoNumero(int numero) {
  // With 50 proposed, 150 passes and 151 asks about a jump of 101.
  if (numero > UltimoNumeroMostrato + SaltoNumeroAvvisato &&
      !Conferma(QStringLiteral("Attenzione! Nel numero progressivo esiste un salto di ") +
                QString::number(numero - UltimoNumeroMostrato) + QStringLiteral(". Continuo?")))
    numero = UltimoNumeroMostrato;
  // Tests the outcome of the question above: a refused jump is already back at the proposed
  // number, so the typed one is not asked about twice.
  if (numero > NumeroProgressivoMassimo &&
      !Conferma(QStringLiteral("Attenzione! Numero progressivo troppo grande. Continuo?")))
    numero = UltimoNumeroMostrato;
  return numero;
}

}  // namespace qo
