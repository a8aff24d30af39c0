// The hub's two threads: the poll thread samples the network state and the volumes every 5 s;
// the power thread waits for the system's power broadcasts. Both end when stopped and are joined.
#pragma once

void StartMonitorThreads();
void StartPowerThread();
void StopMonitorThreads();
